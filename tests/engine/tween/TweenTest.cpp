/*
 * Checks tweens and sequences by stepping frames of known length and comparing the animated
 * values, callback order and times with figures worked out by hand. Tweens are built through
 * chained setters and then advance with the frames until they finish, are killed or lose their
 * target. Most tests animate the fixture's box, and those that check values part-way choose a
 * linear ease so that progress equals elapsed time over duration. The last part also evaluates the
 * ease curves directly.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace engine;
using testing::ElementsAre;

namespace {

class TweenTest : public testing_support::EngineFixture {
protected:
    // Quarter-second frames keep every time exact in binary floating point.
    void Frames(int count) { Step(count, 0.25f); }
    // The time is printed with six decimals, so a callback at half a second logs "@0.500000".
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::GetTime())); }

    Transform* box = GameObject::Create("Box")->GetTransform();
    std::vector<std::string> log;
};

TEST_F(TweenTest, SequenceWithJoinAndCallbacksEndsAtTheRightValuesAndTimes)
{
    float alpha = 0;
    // On the timeline the move takes 0 to 1 s with the scale beside it from 0 to 0.5 s, "moved"
    // fires at 1 s, the interval lasts to 1.5 s and the fade runs from there to 2 s.
    auto sequence = Tweens::NewSequence();
    sequence->Append(Tweens::LocalMove(box, { 100, 0, 0 }, 1)->SetEase(Ease::Linear))
        ->Join(Tweens::Scale(box, 2.0f, 0.5f)->SetEase(Ease::Linear)->OnComplete([&] { Note("scaled"); }))
        ->AppendCallback([&] { Note("moved"); })
        ->AppendInterval(0.5f)
        ->Append(Tweens::Float([&] { return alpha; }, [&](float v) { alpha = v; }, 1, 0.5f)->SetEase(Ease::Linear));
    sequence->OnComplete([&] { Note("done"); });

    Frames(1);
    // After 0.25 s the one-second move is a quarter done, and the half-second scale is half-way
    // from 1 to 2.
    EXPECT_FLOAT_EQ(box->GetLocalPosition().x, 25);
    EXPECT_FLOAT_EQ(box->GetLocalScale().x, 1.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(box->GetLocalPosition().x, 100);
    EXPECT_FLOAT_EQ(box->GetLocalScale().x, 2);
    EXPECT_FLOAT_EQ(alpha, 0) << "the fade waits for the interval";
    Frames(3);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    EXPECT_TRUE(sequence->IsActive());
    Frames(1);
    EXPECT_FLOAT_EQ(alpha, 1);
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_THAT(log, ElementsAre("scaled@0.500000", "moved@1.000000", "done@2.000000"));
}

TEST_F(TweenTest, LaterTweensOfASequenceStartFromWhereTheEarlierOnesEnded)
{
    auto sequence = Tweens::NewSequence();
    sequence->Append(Tweens::LocalMove(box, { 10, 0, 0 }, 0.5f)->SetEase(Ease::Linear))
        ->Append(Tweens::LocalMove(box, { 20, 0, 0 }, 0.5f)->SetEase(Ease::Linear));
    Step(1, 0.75f); // one long frame crosses from the first tween into the second
    // The second tween has used 0.25 of its 0.5 s, half-way from 10 to 20. Had it taken its start
    // value of 0 when it was built, the result would be 10.
    EXPECT_FLOAT_EQ(box->GetLocalPosition().x, 15);
}

TEST_F(TweenTest, KillRunsTheCompletionCallbackOnlyWhenAskedToComplete)
{
    struct Case {
        bool complete;
        float endX;
        std::vector<std::string> callbacks;
    };
    // The kill comes a quarter of the way along. A plain kill leaves the box at 25, while a
    // completing one jumps to 100 and runs the sequence's inner callback, then its completion,
    // then its kill callback.
    const Case cases[] = {
        { false, 25, { "kill" } },
        { true, 100, { "inner", "complete", "kill" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complete);
        // The cases share the box, and a move starts from wherever the box is.
        box->SetLocalPosition({});
        std::vector<std::string> calls;
        auto sequence = Tweens::NewSequence();
        sequence->Append(Tweens::LocalMove(box, { 100, 0, 0 }, 1)->SetEase(Ease::Linear))->AppendCallback([&] {
            calls.push_back("inner");
        });
        sequence->OnComplete([&] { calls.push_back("complete"); })->OnKill([&] { calls.push_back("kill"); });
        Frames(1);
        sequence->Kill(c.complete);
        // Two more seconds would finish the move and repeat a callback if the killed sequence were
        // still being advanced.
        Frames(8);
        EXPECT_FLOAT_EQ(box->GetLocalPosition().x, c.endX);
        EXPECT_EQ(calls, c.callbacks);
        EXPECT_FALSE(sequence->IsActive());
    }
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens)
{
    auto* other = GameObject::Create("Other")->GetTransform();
    auto mine = Tweens::LocalMove(box, { 100, 0, 0 }, 1);
    auto theirs = Tweens::LocalMove(other, { 100, 0, 0 }, 1);
    // The result is the number of tweens killed: one, although two are running.
    EXPECT_EQ(Tweens::Kill(box), 1);
    Frames(4);
    EXPECT_EQ(box->GetLocalPosition().x, 0);
    EXPECT_EQ(other->GetLocalPosition().x, 100);
}

// Its engine base is not its first base, so `this` differs between the two views of it.
struct Listener {
    virtual ~Listener() = default;
    virtual void Heard() { }
};
class Pulsing : public Listener, public Component {
public:
    float glow = 0;
    void Stop() { Tweens::Kill(this); }

protected:
    void Start() override
    {
        // A tween made from two lambdas names no object, so SetTarget supplies the one that Kill
        // looks for.
        Tweens::Float([this] { return glow; }, [this](float v) { glow = v; }, 1, 1)->SetTarget(this);
    }
};

TEST_F(TweenTest, KillFindsTheTweensOfAComponentWhicheverBaseItIsSeenThrough)
{
    auto* pulsing = box->GetGameObject()->AddComponent<Pulsing>();
    Frames(2); // starts it, then one step
    float reached = pulsing->glow;
    pulsing->Stop();
    Frames(2);
    EXPECT_GT(reached, 0);
    EXPECT_EQ(pulsing->glow, reached);
    // Stop passed a Pulsing pointer and this passes its Object base, whose address may differ;
    // both must mean the same target.
    EXPECT_EQ(Tweens::Kill(static_cast<Object*>(pulsing)), 0) << "already killed";
}

TEST_F(TweenTest, DiesSilentlyWithItsTarget)
{
    bool called = false;
    // Both callbacks set the same flag, so it stays false only if neither of them runs.
    auto tween
        = Tweens::LocalMove(box, { 100, 0, 0 }, 1)->OnComplete([&] { called = true; })->OnKill([&] { called = true; });
    Frames(1);
    Object::Destroy(box->GetGameObject());
    Frames(8);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(called);
    EXPECT_EQ(GetEngine().GetService<TweenManager>().CountActive(), 0);
}

TEST_F(TweenTest, DelayAndUnscaledTime)
{
    auto* paused = GameObject::Create("Paused")->GetTransform();
    Tweens::LocalMove(box, { 100, 0, 0 }, 0.5f)->SetDelay(0.5f)->SetEase(Ease::Linear)->SetUnscaledTime();
    Tweens::LocalMove(paused, { 100, 0, 0 }, 0.5f);
    // Both tweens exist before game time stops; the second one shows that the first moves only
    // because it is unscaled.
    Time::SetTimeScale(0);
    Frames(2);
    EXPECT_EQ(box->GetLocalPosition().x, 0) << "still in its delay";
    Frames(1);
    // The delay used up the first 0.5 s, so the third frame is 0.25 s into a 0.5 s move.
    EXPECT_FLOAT_EQ(box->GetLocalPosition().x, 50);
    Frames(1);
    EXPECT_FLOAT_EQ(box->GetLocalPosition().x, 100);
    EXPECT_EQ(paused->GetLocalPosition().x, 0) << "game time is stopped";
}

TEST_F(TweenTest, PauseHoldsTheTweenWhereItIs)
{
    auto tween = Tweens::LocalMove(box, { 100, 0, 0 }, 1)->SetEase(Ease::Linear);
    Frames(1);
    tween->Pause();
    Frames(4);
    // One second passed under pause, enough to finish the move had it been counted.
    EXPECT_FLOAT_EQ(box->GetLocalPosition().x, 25);
    tween->Play();
    Frames(3);
    EXPECT_FLOAT_EQ(box->GetLocalPosition().x, 100);
}

TEST_F(TweenTest, StartsCountingInTheFrameAfterItWasMade)
{
    class Starter : public Component {
    protected:
        void Update() override
        {
            // The check makes the tween once, during the first frame's updates; without it every
            // frame would add another.
            if (Time::GetFrameCount() == 1)
                Tweens::LocalMove(GetTransform(), { 100, 0, 0 }, 0.5f)->SetEase(Ease::Linear);
        }
    };
    box->GetGameObject()->AddComponent<Starter>();
    Frames(1);
    EXPECT_EQ(box->GetLocalPosition().x, 0);
    Frames(1);
    // Just the second frame counts: 0.25 of 0.5 s. Had the creating frame counted too, the box
    // would be at 100.
    EXPECT_FLOAT_EQ(box->GetLocalPosition().x, 50);
}

TEST_F(TweenTest, Loops)
{
    auto yoyo = Tweens::LocalMove(box, { 100, 0, 0 }, 0.5f)->SetEase(Ease::Linear)->SetLoops(2, LoopType::Yoyo);
    Frames(3);
    // The second loop runs backwards, and at 0.75 s it is half-way from 100 to 0.
    EXPECT_FLOAT_EQ(box->GetLocalPosition().x, 50) << "on its way back";
    Frames(1);
    EXPECT_FLOAT_EQ(box->GetLocalPosition().x, 0);
    EXPECT_FALSE(yoyo->IsActive());

    // A spinner: a full turn a second, endlessly, until it is completed at the end of its turn.
    auto spin = Tweens::LocalRotate(box, { 0, 0, -360 }, 1)->SetEase(Ease::Linear)->SetLoops(-1);
    Frames(41);
    // 41 frames are 10.25 s, ten whole turns and a quarter. Each turn starts again from 0, so the
    // angle is -90 and does not add up over the turns.
    EXPECT_FLOAT_EQ(box->GetLocalEulerAngles().z, -90);
    EXPECT_TRUE(spin->IsActive());
    // An endless tween has no last loop to jump to, so completing it goes to the end of the
    // current turn.
    spin->Complete();
    EXPECT_FLOAT_EQ(box->GetLocalEulerAngles().z, -360);
    EXPECT_FALSE(spin->IsActive());
}

TEST_F(TweenTest, RestartedSequenceLoopsFromItsStartValues)
{
    // A pulse: up, back, pause; twice.
    int completions = 0;
    auto pulse = Tweens::NewSequence();
    pulse->Append(Tweens::Scale(box, 2.0f, 0.5f)->SetEase(Ease::Linear))
        ->Append(Tweens::Scale(box, 1.0f, 0.5f)->SetEase(Ease::Linear))
        ->AppendInterval(0.5f)
        ->SetLoops(2);
    pulse->OnComplete([&] { ++completions; });
    Frames(7); // 1.75 s: second loop, a quarter into its first step
    // The second loop rises from 1 again, and 0.25 s of a 0.5 s rise gives 1.5.
    EXPECT_FLOAT_EQ(box->GetLocalScale().x, 1.5f);
    Frames(5);
    EXPECT_FLOAT_EQ(box->GetLocalScale().x, 1);
    // Completion is reported once for the whole sequence, not once per loop.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(pulse->IsActive());
}

TEST_F(TweenTest, ASequenceInsideARestartingSequenceRunsItsCallbacksEveryLoop)
{
    int starts = 0, ends = 0;
    auto inner = Tweens::NewSequence();
    inner->AppendCallback([&] { ++starts; })->Append(Tweens::LocalMove(box, { 100, 0, 0 }, 0.5f))->AppendCallback([&] {
        ++ends;
    });
    auto outer = Tweens::NewSequence();
    outer->Append(inner)->SetLoops(3);
    // Three loops of 0.5 s end exactly on the sixth frame, and the callback at the very end of the
    // last loop still has to run.
    Frames(6);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(outer->IsActive());
}

TEST(EaseTest, CurvesPassThroughTheirKnownPoints)
{
    struct Case {
        Ease ease;
        float atHalf;
    };
    // An out curve mirrors its in curve as 1 - in(1 - t): OutCubic at half is 1 - 0.125 = 0.875,
    // and OutBack is 1 + 0.0876975. The in-out curves are symmetric and cross the middle at 0.5.
    // The back curves leave the range from 0 to 1.
    const Case cases[] = {
        { Ease::Linear, 0.5f },
        { Ease::InQuad, 0.25f },
        { Ease::OutQuad, 0.75f },
        { Ease::Default, 0.75f },
        { Ease::InOutQuad, 0.5f },
        { Ease::InCubic, 0.125f },
        { Ease::OutCubic, 0.875f },
        { Ease::InOutCubic, 0.5f },
        { Ease::InBack, -0.0876975f },
        { Ease::OutBack, 1.0876975f },
        { Ease::InOutBack, 0.5f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-6);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5);
    }
}

TEST_F(TweenTest, BackEaseOvershootsItsTarget)
{
    float peak = 0;
    Tweens::Scale(box, 1.0f, 0.5f)->SetEase(Ease::OutBack)->OnUpdate([&] {
        peak = std::max(peak, box->GetLocalScale().x);
    });
    // This must follow the creation of the tween and precede its first step: the start value is
    // read when the tween begins, so it grows from 0. Starting from the box's scale of 1, it would
    // have no distance to cover and no overshoot.
    box->SetLocalScale({ 0, 0, 0 });
    Step(30, 1.0f / 60);
    EXPECT_GT(peak, 1.05f);
    EXPECT_FLOAT_EQ(box->GetLocalScale().x, 1);
}

}
