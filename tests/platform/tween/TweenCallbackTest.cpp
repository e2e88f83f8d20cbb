/*
 * Runs callbacks that change the set of tweens while the tweens are being stepped: completions
 * that start new ones, updates and completions that kill their own target, getters and setters
 * that end their own tween. Each test attaches callbacks, advances the app at 60 frames a second,
 * and compares counters or a trace with the frames on which things should have run. Two rules run
 * through them: a completion runs at most once, and a killed tween does not advance again.
 */
#include <vector>

#include "TweenTestScene.h"
#include "platform/time/Time.h"

namespace {

using engine::Ease;
using engine::vec3;
using pawmend::testing::TweenTest;

using TweenCallbacks = TweenTest;

TEST_F(TweenCallbacks, ACompletionCanChainTheNextTweenOfTheSameTarget) {
    Trace second;
    tweens().moveXTo(box(), 10.0f, 0.5).setEase(Ease::Linear).onComplete([&] {
        record(tweens().moveXTo(box(), 20.0f, 0.5).setEase(Ease::Linear), second);
    });
    runFor(0.5);
    EXPECT_FLOAT_EQ(box().position().x, 10.0f);
    // The first move ends on frame 30 (0.5 s at 60 frames a second). The chained tween gets its
    // first update in that same step with no progress yet, so x is still 10, and it completes 30
    // frames later, on frame 60.
    EXPECT_EQ(second.frames, std::vector<uint64_t>{30}) << "a tween made in a callback starts in the same step";
    EXPECT_EQ(second.xs, std::vector<float>{10.0f});
    runFor(0.5);
    EXPECT_EQ(second.completedOnFrame, 60u);
    EXPECT_FLOAT_EQ(box().position().x, 20.0f);
}

TEST_F(TweenCallbacks, AnUpdateThatKillsItsOwnTargetWithCompletionCompletesOnce) {
    Trace trace;
    // With three loops of 1 s the tween would end on frame 180. Killing it with completion has to
    // skip the remaining loops as well, so the completion is expected on frame 10.
    engine::Tween tween = tweens().moveXTo(box(), 10.0f, 1.0).setLoops(3);
    record(tween, trace);
    // The capture is large enough to live on the heap: a callback destroyed while it runs would
    // be caught by the sanitizer build when it reads `killedOnFrame` after the kill.
    uint64_t killedOnFrame = 0;
    uint64_t killFrame = 10;
    tween.onUpdate([this, &trace, &killedOnFrame, killFrame] {
        if (app.time().frameCount() != killFrame) return;
        tweens().kill(box(), true);
        // Gives 10 only if the completion ran exactly once inside the kill: 10 + 1 - 1. Had it not
        // run yet, the result would be 9.
        killedOnFrame = killFrame + static_cast<uint64_t>(trace.completions) - 1;
    });
    runFor(2.0);
    EXPECT_EQ(trace.completions, 1);
    EXPECT_EQ(trace.completedOnFrame, 10u);
    EXPECT_EQ(killedOnFrame, 10u);
    EXPECT_FLOAT_EQ(box().position().x, 10.0f);
}

TEST_F(TweenCallbacks, AnUpdateThatFinishesTheTweenAndKillsItDoesNotCompleteTwice) {
    Trace trace;
    engine::Tween tween = tweens().moveXTo(box(), 10.0f, 0.5);
    record(tween, trace);
    tween.onUpdate([&] { tweens().kill(box(), true); });
    runFor(1.0);
    EXPECT_EQ(trace.completions, 1);
}

TEST_F(TweenCallbacks, KillingALaterTweenMidStepKeepsItFromAdvancing) {
    engine::SceneObject& other = app.createObject("Other");
    Trace trace;
    tweens().moveXTo(box(), 10.0f, 1.0).onUpdate([&] {
        if (app.time().frameCount() == 5) tweens().kill(other);
    });
    // Made after the box's tween, so it is stepped after it. The kill on frame 5 therefore comes
    // before this tween's turn in that frame, leaving four updates and x at 10 * 4 / 60, about
    // 0.67.
    engine::Tween later = tweens().moveXTo(other.transform(), 10.0f, 1.0).setEase(Ease::Linear);
    later.onUpdate([&] { trace.frames.push_back(app.time().frameCount()); }).onComplete([&] { ++trace.completions; });
    runFor(2.0);
    EXPECT_EQ(trace.frames, (std::vector<uint64_t>{1, 2, 3, 4}));
    EXPECT_EQ(trace.completions, 0);
    EXPECT_NEAR(other.transform().position().x, 10.0f * 4.0f / 60.0f, 1e-4f);
}

TEST_F(TweenCallbacks, ACompletionThatKillsItsTargetAgainLeavesEachCompletionToRunOnce) {
    int completions = 0;
    for (int i = 0; i < 3; ++i) {
        tweens().moveXTo(box(), 1.0f + static_cast<float>(i), 1.0).onComplete([&] {
            ++completions;
            // This kill reaches the tweens that are still alive. The one whose completion is
            // running must already count as ended, or it would be completed again and the calls
            // would never stop.
            tweens().kill(box(), true);
        });
    }
    tweens().kill(box(), true);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenCallbacks, ACompletionsNewTweensOfTheKilledTargetSurviveTheKill) {
    engine::Tween follower;
    tweens().moveXTo(box(), 10.0f, 1.0).onComplete([&] { follower = tweens().moveYTo(box(), 5.0f, 1.0); });
    // The count of 1 covers the original move only: a kill must not take in tweens made by the
    // completions it runs.
    EXPECT_EQ(tweens().kill(box(), true), 1);
    EXPECT_TRUE(follower.active());
    runFor(1.0);
    EXPECT_FLOAT_EQ(box().position().y, 5.0f);
}

// Callbacks that start many tweens grow the tween storage while they run. Their captures are
// small enough to be stored inside the callback object, so a callback left in the storage while it
// runs would read freed memory after the growth (the sanitizer build catches that).
TEST_F(TweenCallbacks, CallbacksMayGrowTheTweenStorageWhileTheyRun) {
    struct Crowd {
        std::vector<engine::SceneObject*> objects;
        int updates = 0;
        int sets = 0;
    } crowd;
    for (int i = 0; i < 50; ++i) crowd.objects.push_back(&app.createObject("Crowd"));
    float value = 0.0f;
    tweens().moveXTo(box(), 10.0f, 0.5).onUpdate([this, &crowd] {
        // Only the first three updates add tweens, 50 each; later ones just count. The rounds
        // overlap on the same objects but share the end value 1, so the final positions do not
        // depend on which finishes last.
        if (crowd.updates >= 3) {
            ++crowd.updates;
            return;
        }
        for (engine::SceneObject* object : crowd.objects) tweens().moveYTo(object->transform(), 1.0f, 0.25);
        ++crowd.updates;  // reads the capture after the storage grew
    });
    tweens().floatTo(
        boxObject, [&value] { return value; },
        [this, &crowd](float) {
            // The setter does the same along z for two rounds, so the storage also grows while a
            // setter is running. It ignores the value it is given.
            if (crowd.sets >= 2) {
                ++crowd.sets;
                return;
            }
            for (engine::SceneObject* object : crowd.objects) tweens().moveZTo(object->transform(), 1.0f, 0.25);
            ++crowd.sets;
        },
        1.0f, 0.5);
    runFor(1.0);
    // 30 is 0.5 s at 60 frames a second: the frames in which the storage grew neither lose nor
    // repeat a call.
    EXPECT_EQ(crowd.updates, 30);
    EXPECT_EQ(crowd.sets, 30);
    for (engine::SceneObject* object : crowd.objects) {
        EXPECT_EQ(object->transform().position(), vec3(0.0f, 1.0f, 1.0f));
    }
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenCallbacks, ASetterOrGetterThatKillsItsOwnTweenEndsIt) {
    int sets = 0;
    engine::Tween bySetter = tweens().floatTo(
        boxObject, [] { return 0.0f; },
        [&](float) {
            ++sets;
            tweens().kill(boxObject);
        },
        1.0f, 1.0);
    engine::SceneObject& other = app.createObject("Other");
    engine::Tween byGetter = tweens().floatTo(
        other,
        [&] {
            // The 0 returned after this kill must be thrown away: the setter below fails the test
            // if it is called at all.
            tweens().kill(other);
            return 0.0f;
        },
        [](float) { FAIL() << "set after its getter killed it"; }, 1.0f, 1.0);
    frames(5);
    EXPECT_EQ(sets, 1);
    EXPECT_FALSE(bySetter.active());
    EXPECT_FALSE(byGetter.active());
}

}  // namespace
