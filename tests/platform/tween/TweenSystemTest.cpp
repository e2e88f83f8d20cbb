/*
 * Runs tweens on a test scene and checks the values they write partway and at the end. A test
 * makes a tween through tweens(), lets time pass with frames or runFor, then reads the transform
 * back; the frame counts rest on 60 frames a second. Where the timing of callbacks matters, record
 * fills a Trace with the frame numbers and x values they saw. The speed and loop tests are
 * parameterized, with tables of cases that supply inputs and, for loops, the expected samples and
 * end frame.
 */
#include <ostream>
#include <vector>

#include "TweenTestScene.h"
#include "platform/tween/TweenSystem.h"

namespace {

using engine::Ease;
using engine::LoopMode;
using engine::quat;
using engine::quatFromEuler;
using engine::vec3;
using pawmend::testing::TweenTest;

using TweenKinds = TweenTest;

// No ease is set, so the midpoint tells the default apart from a linear one, which would give 5
// instead of 7.5. The count of zero shows that a finished tween leaves the system.
TEST_F(TweenKinds, DefaultEasingIsOutQuad) {
    tweens().moveTo(box(), {10.0f, 0.0f, 0.0f}, 1.0);
    runFor(0.5);
    EXPECT_NEAR(box().position().x, 7.5f, 1e-4f);  // 10 * (1 - 0.5^2)
    runFor(0.5);
    EXPECT_FLOAT_EQ(box().position().x, 10.0f);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

// The parent's offset, turn and scale make world and local values differ, so a tween that works in
// the wrong space misses its expected value.
TEST_F(TweenKinds, EveryKindMovesItsValueToTheEndUnderARotatedScaledParent) {
    engine::SceneObject& parent = app.createObject("Parent");
    parent.transform().setPosition({10.0f, 0.0f, 0.0f});
    parent.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    parent.transform().setLocalScale(vec3(2.0f));
    auto child = [&](const char* name) -> engine::Transform& { return app.createObject(name, &parent).transform(); };
    engine::Transform& world = child("world");
    engine::Transform& local = child("local");
    engine::Transform& worldAxis = child("worldAxis");
    engine::Transform& localAxis = child("localAxis");
    engine::Transform& worldTurn = child("worldTurn");
    engine::Transform& localTurn = child("localTurn");
    engine::Transform& scaled = child("scaled");
    // World y starts at 4 and goes to -4, so it passes 0 halfway. The 3 and 5 on the other axes
    // let the end check show that an axis tween leaves them alone.
    worldAxis.setPosition({3.0f, 4.0f, 5.0f});
    localAxis.setLocalPosition({3.0f, 4.0f, 5.0f});
    float value = 2.0f;

    tweens().moveTo(world, {1.0f, 2.0f, 3.0f}, 1.0).setEase(Ease::Linear);
    tweens().moveLocalTo(local, {1.0f, 2.0f, 3.0f}, 1.0).setEase(Ease::Linear);
    tweens().moveYTo(worldAxis, -4.0f, 1.0).setEase(Ease::Linear);
    tweens().moveLocalZTo(localAxis, -5.0f, 1.0).setEase(Ease::Linear);
    tweens().rotateTo(worldTurn, {0.0f, 30.0f, 0.0f}, 1.0).setEase(Ease::Linear);
    tweens().rotateLocalTo(localTurn, {0.0f, 30.0f, 0.0f}, 1.0).setEase(Ease::Linear);
    tweens().scaleTo(scaled, 3.0f, 1.0).setEase(Ease::Linear);
    tweens()
        .floatTo(
            boxObject, [&] { return value; }, [&](float v) { value = v; }, 4.0f, 1.0)
        .setEase(Ease::Linear);

    runFor(0.5);
    // worldStart is (10, 0, 0), so the midpoint is (11, 2, 3) / 2 = (5.5, 1, 1.5).
    const vec3 worldStart = parent.transform().position();  // each child began at its parent's place
    const vec3 midpoint = (worldStart + vec3(1.0f, 2.0f, 3.0f)) * 0.5f;
    EXPECT_NEAR(glm::distance(world.position(), midpoint), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(local.localPosition(), vec3(0.5f, 1.0f, 1.5f)), 0.0f, 1e-4f);
    EXPECT_NEAR(worldAxis.position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(localAxis.localPosition().z, 0.0f, 1e-4f);
    EXPECT_NEAR(degreesBetween(worldTurn.rotation(), parent.transform().rotation()), 30.0f, 1e-2f);  // 90 -> 30
    // This child starts with no local turn, so half of the way to 30 lies 15 degrees from the
    // identity.
    EXPECT_NEAR(degreesBetween(localTurn.localRotation(), quat(1, 0, 0, 0)), 15.0f, 1e-2f);
    // The scale starts at 1 and ends at 3, hence 2 halfway.
    EXPECT_NEAR(scaled.localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(value, 3.0f, 1e-4f);

    runFor(0.5);
    EXPECT_EQ(tweens().activeCount(), 0u);
    EXPECT_NEAR(glm::distance(world.position(), vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(local.localPosition(), vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(worldAxis.position(), vec3(3.0f, -4.0f, 5.0f)), 0.0f, 1e-4f) << "x and z untouched";
    EXPECT_NEAR(glm::distance(localAxis.localPosition(), vec3(3.0f, 4.0f, -5.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(degreesBetween(worldTurn.rotation(), quatFromEuler({0.0f, 30.0f, 0.0f})), 0.0f, 1e-2f);
    EXPECT_NEAR(degreesBetween(localTurn.localRotation(), quatFromEuler({0.0f, 30.0f, 0.0f})), 0.0f, 1e-2f);
    EXPECT_EQ(scaled.localScale(), vec3(3.0f));
    EXPECT_FLOAT_EQ(value, 4.0f);
}

// Each tween may write only its own axis. x arrives after 0.5 s and must stay at 6 while z runs on
// for another 0.5 s.
TEST_F(TweenKinds, AxisTweensOfOneObjectCombine) {
    tweens().moveXTo(box(), 6.0f, 0.5);
    tweens().moveZTo(box(), -2.0f, 1.0);
    runFor(1.0);
    EXPECT_NEAR(glm::distance(box().position(), vec3(6.0f, 0.0f, -2.0f)), 0.0f, 1e-4f);
}

// From 350 to 10 degrees the short way is 20 degrees, through 0. A plain blend of the two numbers
// would instead pass through 180.
TEST_F(TweenKinds, RotationTurnsTheShortestWayAcrossZero) {
    box().setEulerAngles({0.0f, 350.0f, 0.0f});
    tweens().rotateTo(box(), {0.0f, 10.0f, 0.0f}, 1.0).setEase(Ease::Linear);
    float widest = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        frames(1);
        // Sampled on each frame, because the end value is the same whichever way the turn went. On
        // the short way the angle from the identity falls from 10 to 0 and rises to 10 again.
        widest = std::max(widest, degreesBetween(box().rotation(), quat(1, 0, 0, 0)));
        if (frame == 15) {
            EXPECT_NEAR(box().eulerAngles().y, 355.0f, 1e-2f);
        }
        if (frame == 30) {
            EXPECT_NEAR(degreesBetween(box().rotation(), quat(1, 0, 0, 0)), 0.0f, 1e-2f);
        }
        if (frame == 45) {
            EXPECT_NEAR(box().eulerAngles().y, 5.0f, 1e-2f);
        }
    }
    EXPECT_LE(widest, 10.0f + 1e-2f) << "went the long way, through 180 degrees";
    EXPECT_NEAR(box().eulerAngles().y, 10.0f, 1e-2f);
}

struct SpeedCase {
    const char* name;
    int kind;  // 0 position, 1 rotation, 2 float
    double speed;
    int slackFrames;  // a rotation's angle comes from float quaternions: allow a frame either way
};

// GoogleTest prints a failing case's parameter through this operator, so the message shows the
// case name.
std::ostream& operator<<(std::ostream& out, const SpeedCase& c) { return out << c.name; }

class SpeedBasedTweens : public TweenTest, public ::testing::WithParamInterface<SpeedCase> {};

// Each case covers a distance of 10 units (or degrees) at 5 per second: 2 s, 120 frames.
TEST_P(SpeedBasedTweens, LastDistanceOverSpeed) {
    const SpeedCase& c = GetParam();
    float value = 0.0f;
    engine::Tween tween;
    // The offset (6, 8, 0) has length 10. Measuring the axes separately would give a different
    // duration.
    if (c.kind == 0) tween = tweens().moveTo(box(), {6.0f, 8.0f, 0.0f}, c.speed);
    if (c.kind == 1) tween = tweens().rotateTo(box(), {0.0f, 0.0f, 10.0f}, c.speed);
    if (c.kind == 2)
        tween = tweens().floatTo(
            boxObject, [&] { return value; }, [&](float v) { value = v; }, -10.0f, c.speed);
    // From here on the last argument of the call above counts as units per second, not as a
    // duration in seconds.
    tween.setSpeedBased();
    // Without slack the tween must be active after 119 frames and done after 120. With one frame
    // of slack the checks fall after 118 and 121 frames.
    frames(119 - c.slackFrames);
    EXPECT_TRUE(tween.active());
    frames(1 + 2 * c.slackFrames);
    EXPECT_FALSE(tween.active());
}

// The last argument names each test after its case, so the names must be unique and valid in a
// test name.
INSTANTIATE_TEST_SUITE_P(Kinds, SpeedBasedTweens,
                         ::testing::Values(SpeedCase{"Position", 0, 5.0, 0}, SpeedCase{"RotationInDegrees", 1, 5.0, 1},
                                           SpeedCase{"Float", 2, 5.0, 0}),
                         [](const auto& named) { return std::string(named.param.name); });

// Distance 10 at speed 10 would take 1 s, but at the end of the delay only 5 units are left, which
// take 0.5 s. With the 0.5 s delay the tween completes at 1 s, on frame 60.
TEST_F(TweenKinds, SpeedBasedDurationIsFixedWhenTheDelayEnds) {
    Trace trace;
    record(tweens().moveXTo(box(), 10.0f, 10.0).setSpeedBased().setDelay(0.5), trace);
    runFor(0.25);
    box().setPosition({5.0f, 0.0f, 0.0f});  // halves the distance before the tween starts
    runFor(0.25);
    ASSERT_FALSE(trace.xs.empty());
    EXPECT_FLOAT_EQ(trace.xs.front(), 5.0f) << "start values are captured when the delay ends";
    box().setPosition({-100.0f, 0.0f, 0.0f});  // moving it now changes nothing about the duration
    runFor(0.5);
    EXPECT_EQ(trace.completions, 1);
    EXPECT_EQ(trace.completedOnFrame, 60u);
}

// No distance to cover means a duration of 0 / 5 = 0 s. The tween still gives one update and one
// completion, both on the first frame.
TEST_F(TweenKinds, SpeedBasedWithZeroDistanceCompletesOnTheNextUpdate) {
    box().setPosition({1.0f, 2.0f, 3.0f});
    Trace trace;
    record(tweens().moveTo(box(), {1.0f, 2.0f, 3.0f}, 5.0).setSpeedBased(), trace);
    frames(1);
    EXPECT_EQ(trace.completions, 1);
    EXPECT_EQ(trace.xs, std::vector<float>{1.0f});
}

struct LoopCase {
    const char* name;
    int loops;
    LoopMode mode;
    std::vector<float> xsEveryQuarter;  // x after each 0.25 s (linear, 0 to 10, 0.5 s per loop)
    uint64_t completedOnFrame;
};

std::ostream& operator<<(std::ostream& out, const LoopCase& c) { return out << c.name; }

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// Samples x every 15 frames, which is 0.25 s or half a loop, and compares the samples with the
// case's list.
TEST_P(TweenLoops, FollowTheirModeAndCompleteAfterTheLastLoop) {
    const LoopCase& c = GetParam();
    Trace trace;
    record(tweens().moveXTo(box(), 10.0f, 0.5).setEase(Ease::Linear).setLoops(c.loops, c.mode), trace);
    std::vector<float> xs;
    for (size_t i = 0; i < c.xsEveryQuarter.size(); ++i) {
        frames(15);
        xs.push_back(box().position().x);
    }
    ASSERT_EQ(xs.size(), c.xsEveryQuarter.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xsEveryQuarter[i], 1e-3f) << "sample " << i;
    EXPECT_EQ(trace.completions, 1);
    EXPECT_EQ(trace.completedOnFrame, c.completedOnFrame);
    // Another 30 frames would be enough for one more loop, so a tween that ran on or completed
    // twice would show here.
    frames(30);
    EXPECT_EQ(trace.completions, 1);
}

// On the boundary between two restarts x already reads as the next loop's start: TwoRestarts gives
// 0 at 0.5 s, and only its last loop stops at 10. A yoyo with an even number of loops ends back at
// 0, one with an odd number at 10. An extra last sample, as in OneLoop, checks that the end value
// holds.
INSTANTIATE_TEST_SUITE_P(Modes, TweenLoops,
                         ::testing::Values(LoopCase{"OneLoop", 1, LoopMode::Restart, {5, 10, 10}, 30},
                                           LoopCase{"TwoRestarts", 2, LoopMode::Restart, {5, 0, 5, 10}, 60},
                                           LoopCase{"ThereAndBack", 2, LoopMode::YoYo, {5, 10, 5, 0, 0}, 60},
                                           LoopCase{"ThreeYoYoLoops", 3, LoopMode::YoYo, {5, 10, 5, 0, 5, 10, 10}, 90}),
                         [](const auto& named) { return std::string(named.param.name); });

// A loop count of -1 never runs out, so neither completion nor the end of a loop may make the
// tween inactive.
TEST_F(TweenKinds, EndlessYoYoRunsUntilKilled) {
    Trace trace;
    engine::Tween tween = tweens().moveXTo(box(), 10.0f, 0.2).setEase(Ease::Linear).setLoops(-1, LoopMode::YoYo);
    record(tween, trace);
    runFor(60.1);  // 300 loops and half of the next one, which runs forward again
    EXPECT_TRUE(tween.active());
    EXPECT_EQ(trace.completions, 0);
    EXPECT_NEAR(box().position().x, 5.0f, 1e-2f);
    // This finishes the forward loop at 10; the next 0.1 s is half of the way back, at 5.
    runFor(0.1);
    EXPECT_NEAR(box().position().x, 10.0f, 1e-2f);
    runFor(0.1);
    EXPECT_NEAR(box().position().x, 5.0f, 1e-2f);
    // Over hundreds of turns no recorded x may overshoot either end, not even on a frame where the
    // direction changes.
    float lowest = 10.0f;
    float highest = 0.0f;
    for (float x : trace.xs) {
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 10.0f);
}

// The first recorded x is already 10 / 30, one frame's progress, so the callback sees the new
// value and not the old one. The run lasts 60 frames, twice the tween's length, to show that
// updates stop at completion.
TEST_F(TweenKinds, UpdateRunsOnEveryStepAfterTheValuesAreApplied) {
    Trace trace;
    record(tweens().moveXTo(box(), 10.0f, 0.5).setEase(Ease::Linear), trace);
    runFor(1.0);
    ASSERT_EQ(trace.frames.size(), 30u) << "made between frames: one update per frame until it completes";
    EXPECT_EQ(trace.frames.front(), 1u);
    EXPECT_EQ(trace.frames.back(), 30u);
    EXPECT_NEAR(trace.xs.front(), 10.0f / 30.0f, 1e-4f);
    EXPECT_FLOAT_EQ(trace.xs.back(), 10.0f);
}

// The delay's 30 frames bring no updates before the last of them. That step makes no progress, so
// x is still 2 there, and the full 0.5 s follows, ending on frame 60.
TEST_F(TweenKinds, DelayHoldsTheStartAndShiftsTheEnd) {
    box().setPosition({2.0f, 0.0f, 0.0f});
    Trace trace;
    record(tweens().moveXTo(box(), 10.0f, 0.5).setDelay(0.5), trace);
    runFor(0.5);
    EXPECT_FLOAT_EQ(box().position().x, 2.0f);
    EXPECT_EQ(trace.frames.front(), 30u) << "the step that ends the delay is the first update";
    runFor(0.5);
    EXPECT_EQ(trace.completedOnFrame, 60u);
    EXPECT_FLOAT_EQ(box().position().x, 10.0f);
}

}  // namespace
