#include "engine/ui/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

class AnimationTest : public testing_support::EngineFixture {
protected:
    // An object playing `clip`, every event recorded as "name@time(parameter)" with the time
    // the clip had reached when it was called, to the nearest 10 ms.
    ui::Animation* Play(std::shared_ptr<ui::AnimationClip> clip)
    {
        auto* animation = GameObject::Create("Animated")->AddComponent<ui::Animation>();
        for (const auto& event : clip->GetEvents())
            animation->Bind(
                event.functionName, [this, animation = Handle(animation), name = event.functionName](float p) {
                    calls.push_back(name + "@" + std::to_string(int(std::lround(animation->GetTime() * 100))) + "("
                        + std::to_string(int(p)) + ")");
                });
        animation->SetClip(std::move(clip));
        animation->Play();
        return animation;
    }

    std::vector<std::string> calls;
};

}

TEST_F(AnimationTest, EventsAreCalledOnceEachAtTheirTimesInOrder)
{
    auto clip = std::make_shared<ui::AnimationClip>("Pop", 1.0f);
    clip->AddEvent(0.5f, "Half", 2).AddEvent(0, "Start").AddEvent(0.5f, "AlsoHalf").AddEvent(1.0f, "End", 7);
    auto* animation = Play(clip);

    Step(1, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string> { "Start@0(0)" })) << "an event at 0 is called with the first step";
    Step(3, 0.1f);
    EXPECT_EQ(calls.size(), 1u) << "0.4 s in, the events at 0.5 s wait";
    Step(1, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string> { "Start@0(0)", "Half@50(2)", "AlsoHalf@50(0)" }));
    Step(10, 0.1f);
    EXPECT_EQ(calls.back(), "End@100(7)");
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_FALSE(animation->IsPlaying());
}

// A looping clip calls its events in every play; one long step calls each passed event once
// per play it covers, in order.
TEST_F(AnimationTest, ALoopingClipCallsItsEventsEveryPlay)
{
    auto clip = std::make_shared<ui::AnimationClip>("Blink", 0.4f, true);
    clip->AddEvent(0.1f, "On").AddEvent(0.3f, "Off");
    auto* animation = Play(clip);
    Step(1, 1.0f); // two and a half plays
    EXPECT_EQ(calls, (std::vector<std::string> { "On@10(0)", "Off@30(0)", "On@10(0)", "Off@30(0)", "On@10(0)" }));
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_NEAR(animation->GetTime(), 0.2f, 1e-4f);
}

TEST_F(AnimationTest, NoEventIsCalledOnceTheAnimationOrItsTargetIsGone)
{
    auto clip = std::make_shared<ui::AnimationClip>("Show", 2.0f);
    clip->AddEvent(0.5f, "Fire").AddEvent(1.0f, "Fire").AddEvent(1.5f, "Fire");

    // The animated object destroyed half-way: the later events never come.
    auto* destroyed = Play(clip);
    Step(1, 0.6f);
    ASSERT_EQ(calls.size(), 1u);
    Object::Destroy(destroyed->GetGameObject());
    Step(5, 0.5f);
    EXPECT_EQ(calls.size(), 1u);

    // A target on another object, bound through its handle: gone, it is not called.
    auto* target = GameObject::Create("Target");
    int targetCalls = 0;
    auto* animation = GameObject::Create("Animated")->AddComponent<ui::Animation>();
    animation->Bind("Fire", [target = Handle(target), &targetCalls](float) {
        if (target)
            ++targetCalls;
    });
    animation->SetClip(clip);
    animation->Play();
    Step(1, 0.6f);
    EXPECT_EQ(targetCalls, 1);
    Object::DestroyImmediate(target);
    Step(5, 0.5f);
    EXPECT_EQ(targetCalls, 1);

    // An event that destroys its own object: the events due in the same step stop.
    auto* self = GameObject::Create("SelfDestroying");
    auto* selfAnimation = self->AddComponent<ui::Animation>();
    int selfCalls = 0;
    selfAnimation->Bind("Fire", [&selfCalls, self = Handle(self)](float) {
        ++selfCalls;
        if (self)
            Object::Destroy(self.Get());
    });
    selfAnimation->SetClip(clip);
    selfAnimation->Play();
    Step(1, 2.0f);
    EXPECT_EQ(selfCalls, 1);
}

TEST_F(AnimationTest, DisablingStopsTheEventsAndEnablingPlaysFromTheStart)
{
    auto clip = std::make_shared<ui::AnimationClip>("Show", 1.0f);
    clip->AddEvent(0.2f, "A").AddEvent(0.8f, "B");
    auto* animation = Play(clip);
    Step(1, 0.5f);
    animation->GetGameObject()->SetActive(false);
    Step(3, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string> { "A@20(0)" }));
    animation->GetGameObject()->SetActive(true);
    Step(4, 0.3f);
    EXPECT_EQ(calls, (std::vector<std::string> { "A@20(0)", "A@20(0)", "B@80(0)" }));
}
