/*
 * Checks which frame a tween starts and ends on when a component makes it during a frame, and how
 * the time scale changes that. TweenStarter makes the tween on its start frame and stores the
 * frame numbers its callbacks see; the tests advance frames and compare those numbers. A delayed
 * call of equal length runs beside the tween, so both must follow the same scaled clock. The last
 * test makes its tween between frames, while time stands still.
 */
#include <ostream>
#include <vector>

#include "TweenTestScene.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"

namespace {

using engine::Ease;
using pawmend::testing::TweenTest;

// On frame `startFrame` it starts a linear x tween of its own transform to 10, moves itself to
// x = 4 right after, and asks for a delayed call of the same length, to compare the two clocks.
class TweenStarter : public engine::Component {
public:
    // callLater finds Mark by this registered name, so the string here and the one in onFrame must
    // match.
    static void Describe(engine::ClassInfo<TweenStarter>& info) { info.operation("Mark", &TweenStarter::Mark); }

    uint64_t startFrame = 5;
    double duration = 0.5;

    // Stays -1 until the start frame has run.
    double startedAt = -1.0;
    std::vector<uint64_t> updateFrames;
    uint64_t completedOnFrame = 0;
    uint64_t markedOnFrame = 0;

    void Mark() { markedOnFrame = app().time().frameCount(); }

    void onFrame() override {
        // The frame number matches once, so only one tween is made. Frame numbers go on rising at
        // time scale 0, unlike time().
        if (app().time().frameCount() != startFrame) return;
        startedAt = app().time().time();
        app()
            .tweens()
            .moveXTo(transform(), 10.0f, duration)
            .setEase(Ease::Linear)
            .onUpdate([this] { updateFrames.push_back(app().time().frameCount()); })
            .onComplete([this] { completedOnFrame = app().time().frameCount(); });
        // Set after the tween is made, yet x = 4 becomes its start value, because the start is
        // read at the tween step later in this frame.
        transform().setPosition({4.0f, 0.0f, 0.0f});
        callLater("Mark", duration);
    }
};

class TweenTiming : public TweenTest {
protected:
    TweenStarter& starter = *boxObject.addComponent<TweenStarter>();
};

// Made on frame 5, where the step advances it by 0, the tween needs 30 more frames and ends on
// frame 35. Updates on frames 5 to 35 make 31.
TEST_F(TweenTiming, ATweenMadeDuringAFrameStartsAtThatFramesStepAndEndsLikeADelayedCall) {
    frames(5);
    EXPECT_FLOAT_EQ(box().position().x, 4.0f) << "start values are read at the tween step, and it advanced by 0";
    EXPECT_EQ(starter.updateFrames, std::vector<uint64_t>{5});
    frames(29);
    EXPECT_EQ(starter.completedOnFrame, 0u);
    EXPECT_LT(box().position().x, 10.0f);
    EXPECT_LT(app.time().time(), starter.startedAt + 0.5);
    frames(1);
    EXPECT_EQ(starter.completedOnFrame, 35u);
    EXPECT_EQ(starter.markedOnFrame, 35u) << "the same clock as delayed calls";
    EXPECT_FLOAT_EQ(box().position().x, 10.0f);
    EXPECT_EQ(starter.updateFrames.size(), 31u);
}

// The step on frame 5 advances by 0, which already reaches a duration of 0. The duration must be
// set before that frame runs.
TEST_F(TweenTiming, AZeroLengthTweenMadeDuringAFrameCompletesAtThatFramesStep) {
    starter.duration = 0.0;
    frames(5);
    EXPECT_EQ(starter.completedOnFrame, 5u);
    EXPECT_FLOAT_EQ(box().position().x, 10.0f);
}

struct ScaleCase {
    const char* name;
    double timeScale;
    uint64_t completedOnFrame;
};

std::ostream& operator<<(std::ostream& out, const ScaleCase& c) { return out << c.name; }

class TweenTimeScale : public TweenTiming, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TweenTimeScale, TweensRunOnScaledTime) {
    app.time().setTimeScale(GetParam().timeScale);
    // More than the slowest case needs, which is 65 frames.
    frames(200);
    EXPECT_EQ(starter.completedOnFrame, GetParam().completedOnFrame);
    EXPECT_EQ(starter.markedOnFrame, GetParam().completedOnFrame);
}

// The tween starts on frame 5 at any scale. Its 0.5 s then take 30 frames at scale 1, 15 at scale
// 2 and 60 at scale 0.5, which gives 35, 20 and 65.
INSTANTIATE_TEST_SUITE_P(Scales, TweenTimeScale,
                         ::testing::Values(ScaleCase{"Normal", 1.0, 35}, ScaleCase{"Double", 2.0, 20},
                                           ScaleCase{"Half", 0.5, 65}),
                         [](const auto& named) { return std::string(named.param.name); });

// By frame 20 half of the tween is done and x is 7. The 300 frozen frames add nothing, so it ends
// on frame 20 + 300 + 15 = 335.
TEST_F(TweenTiming, TimeScaleZeroFreezesTweensUntilTimeRunsAgain) {
    frames(20);
    const float frozenX = box().position().x;
    app.time().setTimeScale(0.0);
    frames(300);
    EXPECT_FLOAT_EQ(box().position().x, frozenX);
    EXPECT_EQ(starter.completedOnFrame, 0u);
    app.time().setTimeScale(1.0);
    frames(15);
    EXPECT_EQ(starter.completedOnFrame, 335u) << "the 15 frames still to go";
}

using FrozenTime = TweenTest;

// The delay stands still too, so the 100 frozen frames bring no update. Then 15 frames of delay
// and 30 of movement end it on frame 145.
TEST_F(FrozenTime, ATweenMadeWhileFrozenWaitsWithItsDelay) {
    app.time().setTimeScale(0.0);
    Trace trace;
    record(tweens().moveXTo(box(), 10.0f, 0.5).setDelay(0.25), trace);
    frames(100);
    EXPECT_TRUE(trace.frames.empty());
    app.time().setTimeScale(1.0);
    frames(45);
    EXPECT_EQ(trace.completedOnFrame, 145u);
}

}  // namespace
