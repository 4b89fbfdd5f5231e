#pragma once
#include "engine/core/Math.h"

#include <string>

namespace testing_support {

// A content server inside the test process for screens that query through the APIManager
// singleton, whose base address and cache folder are fixed when it is first made. A test
// program that uses the stub gets a test environment that starts it and makes the singleton
// point at it (with the test reply key of tests/services/ContentReplyFixture.h) before any
// test runs. Replies are set per path; a path without one answers 404.
//
//     auto& stub = ContentStub::Get();
//     stub.Reset();
//     stub.SetData("/api/theme/list", R"([{"id": "t1"}])");
//     stub.Hold("/api/theme/t1");   // its answer waits for Release()
class ContentStub {
public:
    static ContentStub& Get();

    // Forgets replies, holds and counted requests, and empties the client's reply cache, so no
    // test sees what an earlier one was answered. Call it at the start of every test.
    void Reset();
    // An encrypted content reply with status 1 and `dataJson` as its data.
    void SetData(const std::string& path, const std::string& dataJson);
    // The body as it stands, with `status`.
    void SetRaw(const std::string& path, std::string body, int status = 200);
    // A PNG of `width` x `height` pixels of `colour`.
    void SetPng(const std::string& path, int width, int height, engine::Color32 colour);
    // Answers to `path` wait until Release (or 10 s).
    void Hold(const std::string& path);
    void Release();
    // Requests for `path` so far, answered or not.
    int Count(const std::string& path) const;
    std::string Url(const std::string& path) const; // "http://127.0.0.1:<port>" + path
};

}
