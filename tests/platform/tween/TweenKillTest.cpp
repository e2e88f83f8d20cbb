/*
 * Checks the ways a tween can be ended early: by its target, through its handle, or by the
 * target's destruction. Killing with completion moves the value to where the last loop would end
 * and runs the completion once; killing without it leaves the value as it stands and runs nothing.
 * The tests start tweens, advance some frames, end them, and mostly run on afterwards to show that
 * nothing more happens.
 */
#include <ostream>
#include <vector>

#include "TweenTestScene.h"
#include "platform/core/SceneObject.h"

namespace {

using engine::Ease;
using engine::LoopMode;
using engine::vec3;
using pawmend::testing::TweenTest;

// A component to own tweens, so that they form a target apart from the object and its transform.
class Empty : public engine::Component {};

using TweenKill = TweenTest;

TEST_F(TweenKill, WithoutCompletingStopsWhereItIsSilently) {
    Trace trace;
    // Linear makes the stopping point easy to work out: half of 1 s gives half of 10.
    record(tweens().moveXTo(box(), 10.0f, 1.0).setEase(Ease::Linear), trace);
    runFor(0.5);
    const size_t updates = trace.frames.size();
    EXPECT_EQ(tweens().kill(box()), 1);
    runFor(1.0);
    EXPECT_NEAR(box().position().x, 5.0f, 1e-4f);
    EXPECT_EQ(trace.frames.size(), updates);
    EXPECT_EQ(trace.completions, 0);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

struct CompleteCase {
    const char* name;
    int loops;
    LoopMode mode;
    // Restart loops end at the target, 10. Yo-yo loops end back at 0 after an even count and at 10
    // after an odd one. An endless yo-yo has no last loop and is expected to end at 10.
    float endX;
};

std::ostream& operator<<(std::ostream& out, const CompleteCase& c) { return out << c.name; }

// TweenTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test base.
class TweenKillCompleting : public TweenTest, public ::testing::WithParamInterface<CompleteCase> {};

TEST_P(TweenKillCompleting, JumpsToWhereTheLastLoopEndsAndRunsTheCompletionOnce) {
    const CompleteCase& c = GetParam();
    Trace trace;
    record(tweens().moveXTo(box(), 10.0f, 1.0).setLoops(c.loops, c.mode), trace);
    runFor(0.3);
    EXPECT_EQ(tweens().kill(box(), true), 1);
    EXPECT_FLOAT_EQ(box().position().x, c.endX);
    EXPECT_EQ(trace.completions, 1);
    // Longer than the longest finite case, four loops of 1 s, so a tween that was still alive
    // would complete a second time.
    runFor(5.0);
    EXPECT_EQ(trace.completions, 1);
    EXPECT_FLOAT_EQ(box().position().x, c.endX);
}

INSTANTIATE_TEST_SUITE_P(Loops, TweenKillCompleting,
                         ::testing::Values(CompleteCase{"Single", 1, LoopMode::Restart, 10.0f},
                                           CompleteCase{"Restarts", 4, LoopMode::Restart, 10.0f},
                                           CompleteCase{"YoYoEven", 2, LoopMode::YoYo, 0.0f},
                                           CompleteCase{"YoYoOdd", 3, LoopMode::YoYo, 10.0f},
                                           CompleteCase{"EndlessYoYo", -1, LoopMode::YoYo, 10.0f}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(TweenKill, CompletingATweenStillInItsDelayStartsItFromWhereTheTargetIs) {
    box().setPosition({1.0f, 2.0f, 3.0f});
    Trace trace;
    record(tweens().moveYTo(box(), 10.0f, 0.5).setDelay(1.0).setLoops(2, LoopMode::YoYo), trace);
    // Three frames are far short of the 1 s delay, so the tween has not started. The kill must
    // first take the current y, 2, as its start for the second yo-yo loop to end there.
    frames(3);
    tweens().kill(box(), true);
    EXPECT_EQ(box().position(), vec3(1.0f, 2.0f, 3.0f)) << "two yo-yo loops end where they began";
    EXPECT_EQ(trace.completions, 1);
}

TEST_F(TweenKill, ATransformAndItsObjectAreOneTargetAndAComponentIsAnother) {
    Empty& owner = *boxObject.addComponent<Empty>();
    float value = 0.0f;
    engine::Tween move = tweens().moveTo(box(), vec3(1.0f), 1.0);
    engine::Tween turn = tweens().rotateLocalTo(box(), vec3(0.0f, 90.0f, 0.0f), 1.0);
    engine::Tween fade = tweens().floatTo(
        owner, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0);
    engine::SceneObject& other = app.createObject("Other");
    engine::Tween elsewhere = tweens().scaleTo(other.transform(), 2.0f, 1.0);
    frames(1);

    EXPECT_TRUE(tweens().isTweening(boxObject));
    // The fade's owner sits on this same object, yet it is not counted: a kill by object does not
    // reach the tweens of its components.
    EXPECT_EQ(tweens().kill(boxObject), 2) << "the transform's tweens, found through the object";
    EXPECT_FALSE(move.active());
    EXPECT_FALSE(turn.active());
    EXPECT_FALSE(tweens().isTweening(box()));
    EXPECT_TRUE(fade.active());
    EXPECT_TRUE(elsewhere.active());

    EXPECT_EQ(tweens().kill(owner, true), 1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(elsewhere.active());
}

TEST_F(TweenKill, AHandleKillsOnlyItsTweenAndIsHarmlessOnceItEnded) {
    Trace first;
    Trace second;
    engine::Tween a = tweens().moveXTo(box(), 10.0f, 0.5);
    engine::Tween b = tweens().moveYTo(box(), 10.0f, 0.5);
    record(a, first);
    a.kill(true);
    EXPECT_EQ(first.completions, 1);
    EXPECT_TRUE(b.active());

    // `a`'s slot is free now; the next tween takes it. The old handle must not reach the new one.
    engine::Tween c = tweens().moveZTo(box(), 10.0f, 0.5);
    record(c, second);
    // Had these calls reached `c`, the endless loops and the 3 s delay would keep it from
    // completing in the 0.5 s run below.
    a.setEase(Ease::InBack).setLoops(-1).setDelay(3.0).onComplete([] { FAIL() << "stale handle"; });
    a.kill(true);
    a.kill();
    EXPECT_FALSE(a.active());
    EXPECT_TRUE(c.active());
    runFor(0.5);
    EXPECT_EQ(second.completions, 1);
    EXPECT_FLOAT_EQ(box().position().z, 10.0f);

    // A default-made handle refers to no tween; its calls must still chain and do nothing.
    engine::Tween none;
    none.setEase(Ease::Linear).kill(true);
    EXPECT_FALSE(none.active());
}

TEST_F(TweenKill, ADestroyedTargetsTweensEndSilently) {
    Trace trace;
    record(tweens().moveXTo(box(), 10.0f, 1.0).setLoops(-1), trace);
    Empty& owner = *app.createObject("Owner").addComponent<Empty>();
    int sets = 0;
    engine::Tween fade = tweens().floatTo(
        owner, [] { return 0.0f; }, [&](float) { ++sets; }, 1.0f, 1.0);
    fade.onComplete([] { FAIL() << "completion after the owner died"; });
    frames(10);
    const size_t updates = trace.frames.size();
    const int setsBefore = sets;

    boxObject.destroy();
    owner.destroy();
    frames(1);  // destruction happens at the end of this frame; the tween step came before it
    // The fade lasts 60 frames and only 41 pass in all, while the move loops without end. Neither
    // could finish by itself, so no active tweens at the end means that destruction ended them.
    frames(30);
    EXPECT_EQ(trace.frames.size(), updates + 1);
    EXPECT_EQ(sets, setsBefore + 1);
    EXPECT_EQ(trace.completions, 0);
    EXPECT_FALSE(fade.active());
    EXPECT_EQ(tweens().activeCount(), 0u);
}

// Tweens differ here from sequences, which end when their object is deactivated.
TEST_F(TweenKill, TweensRunWhateverTheTargetsActiveState) {
    boxObject.setActive(false);
    tweens().moveXTo(box(), 10.0f, 0.5);
    runFor(0.5);
    EXPECT_FLOAT_EQ(box().position().x, 10.0f);
}

}  // namespace
