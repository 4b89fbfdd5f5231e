#pragma once
#include "engine/core/RectTransform.h"
#include "engine/input/ScriptedTouches.h"
#include "tests/screens/ListFixture.h"
#include "tests/support/ContentStub.h"

#include <string>

namespace screens_test {

// A reply that fails or does not read, for the tables of failure cases.
struct BadReply {
    const char* name;
    const char* data; // the reply's data; null: the server fails
};

// Screens that ask the content server, against the in-process stub, with taps on their objects.
class StubScreenFixture : public ListFixture {
protected:
    StubScreenFixture() { stub.Reset(); }

    // Forgets every earlier reply and serves `reply` on `path`.
    void Serve(const std::string& path, const BadReply& reply)
    {
        stub.Reset();
        if (reply.data)
            stub.SetData(path, reply.data);
        else
            stub.SetRaw(path, "", 500);
    }
    // A tap at the centre of `object`.
    void Tap(engine::GameObject* object)
    {
        ASSERT_NE(object, nullptr);
        auto corners = object->GetRectTransform()->GetWorldCorners();
        touches.Tap({ (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    }

    testing_support::ContentStub& stub = testing_support::ContentStub::Get();
    engine::ScriptedTouches touches { GetEngine() };
};

}
