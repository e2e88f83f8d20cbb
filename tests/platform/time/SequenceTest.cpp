#include <vector>

#include "support/TestApp.h"

namespace {

using engine::Sequence;
using pawmend::testing::TestApp;

class Stepper : public engine::Component {
public:
    std::vector<uint64_t> frames;  // frame numbers at which each step ran
    std::vector<double> times;
    bool finished = false;

    Sequence waitFrames() {
        record();
        co_await engine::nextFrame();
        record();
        co_await engine::nextFrame();
        record();
        finished = true;
    }
    Sequence waitSeconds(double seconds) {
        record();
        co_await engine::seconds(seconds);
        record();
        finished = true;
    }
    Sequence forever() {
        while (true) {
            record();
            co_await engine::seconds(0.25);
        }
    }

    // Starts `inner` and ends without waiting for it.
    Sequence startAndEnd(Sequence inner) {
        record();
        startSequence(std::move(inner));
        co_return;
    }
    // Starts `inner`, then waits frames of its own.
    Sequence startAndWait(Sequence inner) {
        startSequence(std::move(inner));
        co_await engine::nextFrame();
        co_await engine::nextFrame();
        outerFinished = true;
    }
    bool outerFinished = false;

private:
    void record() {
        frames.push_back(app().time().frameCount());
        times.push_back(app().time().time());
    }
};

class Sequences : public TestApp {
protected:
    // Each call makes a new object, so deactivating or destroying one stepper leaves the others
    // alone.
    Stepper& make() {
        engine::SceneObject& object = app.createObject("stepper");
        return *object.addComponent<Stepper>();
    }
};

TEST_F(Sequences, RunToTheFirstWaitThenResumeOnEachNextFrame) {
    // Starting at frame 3 shows that the first step is recorded on the current frame, before the
    // next one runs.
    frames(3);
    Stepper& s = make();
    s.startSequence(s.waitFrames());
    EXPECT_EQ(s.frames, (std::vector<uint64_t>{3})) << "started synchronously";
    frames(1);
    EXPECT_EQ(s.frames, (std::vector<uint64_t>{3, 4}));
    frames(5);
    EXPECT_EQ(s.frames, (std::vector<uint64_t>{3, 4, 5}));
    EXPECT_TRUE(s.finished);
    EXPECT_EQ(app.sequences().size(), 0u);
}

TEST_F(Sequences, WaitSecondsOfGameTime) {
    Stepper& s = make();
    s.startSequence(s.waitSeconds(0.5));
    runFor(0.49);
    EXPECT_FALSE(s.finished);
    frames(1);
    EXPECT_TRUE(s.finished);
    // The tolerance is far below the length of a frame, so resuming a frame early or late would
    // fail.
    EXPECT_NEAR(s.times[1] - s.times[0], 0.5, 1e-9);

    // Time scale 0 freezes the wait.
    Stepper& frozen = make();
    frozen.startSequence(frozen.waitSeconds(0.1));
    // A full second of frames passes at scale 0, ten times the wait, and none of it may count.
    app.time().setTimeScale(0.0);
    runFor(1.0);
    EXPECT_FALSE(frozen.finished);
    app.time().setTimeScale(1.0);
    runFor(0.1);
    EXPECT_TRUE(frozen.finished);
}

TEST_F(Sequences, ZeroSecondsStillWaitsOneFrame) {
    Stepper& s = make();
    s.startSequence(s.waitSeconds(0.0));
    EXPECT_FALSE(s.finished);
    frames(1);
    EXPECT_TRUE(s.finished);
}

// A sequence that starts another on its way to its first wait: each goes on or ends as it
// would alone, whichever ends first, and a finished one is never resumed.
TEST_F(Sequences, StartedInsideAnotherEachRunsItsOwnCourse) {
    Stepper& outer = make();
    Stepper& inner = make();
    outer.startSequence(outer.startAndEnd(inner.waitFrames()));  // ends at once, the inner one waits
    EXPECT_EQ(app.sequences().size(), 1u);
    frames(2);
    EXPECT_EQ(inner.frames.size(), 3u);
    EXPECT_TRUE(inner.finished);
    EXPECT_EQ(app.sequences().size(), 0u);

    Stepper& waiting = make();
    Stepper& quick = make();
    waiting.startSequence(waiting.startAndWait(quick.waitSeconds(0.0)));  // the inner one ends first
    EXPECT_EQ(app.sequences().size(), 2u);
    frames(1);
    EXPECT_TRUE(quick.finished);
    EXPECT_FALSE(waiting.outerFinished);
    frames(1);
    EXPECT_TRUE(waiting.outerFinished);

    // Three deep, the middle one ending at once.
    Stepper& top = make();
    Stepper& middle = make();
    Stepper& deepest = make();
    top.startSequence(top.startAndWait(middle.startAndEnd(deepest.forever())));
    EXPECT_EQ(app.sequences().size(), 2u);
    runFor(0.6);
    EXPECT_TRUE(top.outerFinished);
    EXPECT_EQ(deepest.frames.size(), 3u) << "the deepest one runs every 0.25 s";
    EXPECT_EQ(app.sequences().size(), 1u);
}

TEST_F(Sequences, EndWithTheirComponentOrWhenTheObjectIsDeactivated) {
    Stepper& deactivated = make();
    deactivated.startSequence(deactivated.forever());
    Stepper& destroyed = make();
    destroyed.startSequence(destroyed.forever());
    Stepper& disabled = make();
    disabled.startSequence(disabled.forever());
    // Long enough for waits of 0.25 s to end; more than one recorded run proves the loop was going
    // before it is stopped.
    runFor(0.5);
    const size_t runs = deactivated.frames.size();
    ASSERT_GT(runs, 1u);

    deactivated.object().setActive(false);
    disabled.setEnabled(false);  // disabling the component alone does not stop it
    destroyed.destroy();
    runFor(1.0);
    EXPECT_EQ(deactivated.frames.size(), runs);
    EXPECT_GT(disabled.frames.size(), runs);
    // Of the three started, the disabled component's sequence is the one left.
    EXPECT_EQ(app.sequences().size(), 1u);

    deactivated.object().setActive(true);  // reactivating does not bring it back
    runFor(0.5);
    EXPECT_EQ(deactivated.frames.size(), runs);
}

TEST_F(Sequences, StartingOnAnInactiveObjectIsRefused) {
    Stepper& s = make();
    s.object().setActive(false);
    s.startSequence(s.waitFrames());
    // Not even the part before the first wait may run.
    EXPECT_TRUE(s.frames.empty());
    EXPECT_EQ(logs.count(engine::LogLevel::Warning, "inactive"), 1u);
}

}  // namespace
