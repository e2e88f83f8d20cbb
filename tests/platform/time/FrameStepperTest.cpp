// The game's fixed steps from a display's frames: how many run at each display rate, what a slow
// display or a stall does, and which step sees which input.
#include "platform/time/FrameStepper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "platform/input/Input.h"
#include "support/ModelDisplay.h"

namespace {

using engine::FrameStepper;
using engine::Input;
using engine::Key;
using engine::PointerAction;
using engine::vec2;
using pawmend::testing::ModelDisplay;

constexpr double kStep = 1.0 / 60.0;

// What a run of frames did: the steps of each frame, and the input each step saw.
struct SteppedRun {
    std::vector<int> stepsPerFrame;
    std::vector<std::vector<engine::PointerSample>> samplesPerStep;
    int64_t steps = 0;
    int most() const { return *std::max_element(stepsPerFrame.begin(), stepsPerFrame.end()); }
    // Frames (after the first `skip`) that ran `count` steps.
    int64_t framesWith(int count, size_t skip = 0) const {
        return std::count(stepsPerFrame.begin() + static_cast<std::ptrdiff_t>(skip), stepsPerFrame.end(), count);
    }
};

// A timed input event for a run to hand over once the display's clock has reached it.
struct Timed {
    double time;
    PointerAction action;
    vec2 position;
};

// Runs `seconds` of `display` through a stepper, handing over each event once the clock has
// reached its time (as a front end sees events come), and applying each step's input.
SteppedRun play(ModelDisplay display, double seconds, const std::vector<Timed>& events = {}) {
    Input input;
    FrameStepper stepper(input);
    SteppedRun run;
    size_t next = 0;
    for (double now = display.next(); now < seconds; now = display.next()) {
        while (next < events.size() && events[next].time <= now) {
            stepper.pushPointer(events[next].time, events[next].action, events[next].position);
            ++next;
        }
        run.stepsPerFrame.push_back(stepper.beginFrame(now));
        while (stepper.nextStep()) {
            input.beginFrame();
            run.samplesPerStep.push_back(input.pointerSamples());
            ++run.steps;
        }
    }
    EXPECT_EQ(run.steps, stepper.stepsRun());
    return run;
}

TEST(FrameStepper, SixtyStepsASecondAtEveryDisplayRate) {
    struct Case {
        double hz;
        int usualSteps;  // in most frames (the others run none, at rates above 60)
    };
    for (const Case& c : {Case{30, 2}, Case{60, 1}, Case{90, 1}, Case{120, 1}, Case{144, 1}}) {
        SCOPED_TRACE(c.hz);
        const SteppedRun run = play(ModelDisplay::steady(c.hz), 10.0);
        EXPECT_NEAR(static_cast<double>(run.steps), 600.0, 1.0);
        EXPECT_EQ(run.most(), c.usualSteps);
        // At 120 Hz every other frame draws; at 144 Hz two or three frames apart, never more.
        const int64_t drawing = static_cast<int64_t>(run.stepsPerFrame.size()) - run.framesWith(0);
        EXPECT_NEAR(static_cast<double>(drawing), std::min(c.hz, 60.0) * 10.0, 1.0);
        int idle = 0;
        int longestIdle = 0;
        for (int steps : run.stepsPerFrame) {
            idle = steps == 0 ? idle + 1 : 0;
            longestIdle = std::max(longestIdle, idle);
        }
        EXPECT_LE(longestIdle, static_cast<int>(std::ceil(c.hz / 60.0)) - 1);
    }
}

TEST(FrameStepper, ASlowDisplaySlowsTheGameDownInsteadOfBursting) {
    Input input;
    FrameStepper stepper(input);
    ModelDisplay display = ModelDisplay::steady(10);
    int64_t most = 0;
    double last = 0.0;
    for (double now = display.next(); now < 10.0; now = display.next()) {
        last = now;
        int steps = stepper.beginFrame(now);
        most = std::max<int64_t>(most, steps);
        while (stepper.nextStep()) --steps;
        EXPECT_EQ(steps, 0);
    }
    EXPECT_EQ(most, FrameStepper::kMostStepsPerFrame);
    EXPECT_NEAR(static_cast<double>(stepper.stepsRun()), 400.0, 4.0);  // 40 steps a second
    // The rest fell due and was dropped, but for the four waiting when the run ends.
    const double fellDue = 1.0 + std::floor(last / kStep + FrameStepper::kLeadSteps);
    EXPECT_EQ(static_cast<double>(stepper.stepsDropped() + stepper.stepsRun()), fellDue - 4);
}

TEST(FrameStepper, AStallCostsAFewStepsAndTheGameGoesOnAtItsPace) {
    // Frames at 60 Hz, a 3 s stall (a dragged window, a breakpoint), 60 Hz again: four steps, the
    // four that waited in the next frames, then one a frame.
    Input input;
    FrameStepper stepper(input);
    std::vector<int> steps;
    for (int i = 0; i <= 60; ++i) steps.push_back(stepper.beginFrame(i * kStep));
    for (int i = 0; i <= 120; ++i) steps.push_back(stepper.beginFrame(4.0 + i * kStep));
    const std::vector<int> afterStall(steps.begin() + 61, steps.begin() + 65);
    EXPECT_EQ(afterStall, (std::vector<int>{4, 4, 2, 1}));
    for (size_t i = 0; i < steps.size(); ++i) {
        if (i < 61 || i > 63) {
            EXPECT_EQ(steps[i], 1) << i;
        }
    }
    EXPECT_NEAR(static_cast<double>(stepper.stepsDropped()), 3.0 * 60 - 8, 2.0);
    // A clock that jumps back, or is not a number, runs nothing new.
    EXPECT_EQ(stepper.beginFrame(1.0), 0);
    EXPECT_EQ(stepper.beginFrame(NAN), 0);
    EXPECT_EQ(stepper.beginFrame(4.0 + 121 * kStep), 1);
}

TEST(FrameStepper, AFrameThatTookLongIsCaughtUpWith) {
    // A 30 Hz display with a frame now and then three times as long (a hitch): the steps that did
    // not fit in it run in the frames after, so none is lost.
    Input input;
    FrameStepper stepper(input);
    int ran = 0;
    double now = 0.0;
    for (int i = 0; i < 305; ++i) {
        now += (i % 10 == 9 ? 3.0 : 1.0) / 30.0;
        const int steps = stepper.beginFrame(now);
        EXPECT_LE(steps, FrameStepper::kMostStepsPerFrame);
        ran += steps;
    }
    EXPECT_EQ(stepper.stepsDropped(), 0);
    EXPECT_NEAR(ran, now * 60.0, 2.0);
}

TEST(FrameStepper, AJitteryDisplayKeepsOneStepAFrameAndTheClocksPace) {
    // A 60 Hz display measured up to 0.6 ms early or late each frame, whose first frame came at
    // some moment between two of its ticks (a window's first frame, before it waits for the
    // display): after a few frames every frame runs exactly one step.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> jitter(-0.0006, 0.0006);
    for (const double firstAt : {0.0, 0.0021, 0.0083, 0.0146, 0.016}) {
        SCOPED_TRACE(firstAt);
        Input each;
        FrameStepper fresh(each);
        int ran = fresh.beginFrame(0.0);
        int off = 0;
        for (int i = 1; i <= 600; ++i) {
            const int steps = fresh.beginFrame(firstAt + i * kStep + jitter(random));
            if (i > 20 && steps != 1) ++off;
            ran += steps;
        }
        EXPECT_EQ(off, 0);
        EXPECT_NEAR(ran, 601, 2);
    }

    // Frames anywhere from 14 to 22 ms apart: 60 steps a second all the same, two at most a frame.
    const SteppedRun run = play(ModelDisplay::jittered(0.014, 0.022), 20.0);
    EXPECT_NEAR(static_cast<double>(run.steps), 1200.0, 2.0);
    EXPECT_LE(run.most(), 2);
}

// A stroke sampled 60 times a second from t = 0.005 s: down, moves, up.
std::vector<Timed> strokeAt60Hz(int moves) {
    std::vector<Timed> events;
    const double start = 0.005;
    events.push_back({start, PointerAction::Down, vec2(0.0f, 0.0f)});
    for (int i = 1; i <= moves; ++i)
        events.push_back({start + i * kStep, PointerAction::Move, vec2(static_cast<float>(i), 0.0f)});
    events.push_back({start + (moves + 1) * kStep, PointerAction::Up, vec2(static_cast<float>(moves), 0.0f)});
    return events;
}

// The pointer samples of every step, with the steps that saw none left out.
std::vector<std::vector<engine::PointerSample>> samplesOf(const SteppedRun& run) {
    std::vector<std::vector<engine::PointerSample>> seen;
    for (const auto& samples : run.samplesPerStep) {
        if (!samples.empty()) seen.push_back(samples);
    }
    return seen;
}

TEST(FrameStepper, EachStepSeesTheInputUpToItsOwnTime) {
    // The same stroke on every display: one sample a step, in the same steps as at 60 Hz.
    const std::vector<Timed> stroke = strokeAt60Hz(30);
    const SteppedRun reference = play(ModelDisplay::steady(60), 1.0, stroke);
    ASSERT_EQ(samplesOf(reference).size(), stroke.size());
    for (const auto& samples : reference.samplesPerStep) EXPECT_LE(samples.size(), 1u);
    for (const ModelDisplay& display : {ModelDisplay::steady(30), ModelDisplay::steady(90), ModelDisplay::steady(144),
                                        ModelDisplay::jittered(0.014, 0.022)}) {
        SCOPED_TRACE(display.name);
        const SteppedRun run = play(display, 1.0, stroke);
        ASSERT_EQ(samplesOf(run).size(), stroke.size());
        ASSERT_GE(run.samplesPerStep.size(), 40u);
        for (size_t i = 0; i < 40; ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(run.samplesPerStep[i].size(), reference.samplesPerStep[i].size());
            if (!run.samplesPerStep[i].empty()) {
                EXPECT_EQ(run.samplesPerStep[i][0].position, reference.samplesPerStep[i][0].position);
            }
        }
    }
}

TEST(FrameStepperInput, APressAndReleaseInOneFrameReachTheGameAsBoth) {
    Input input;
    FrameStepper stepper(input);
    stepper.beginFrame(0.0);
    while (stepper.nextStep()) input.beginFrame();
    // A tap between two frames of a 30 Hz display, within one step's time.
    stepper.pushPointer(0.020, PointerAction::Down, vec2(5.0f, 6.0f));
    stepper.pushPointer(0.021, PointerAction::Up, vec2(5.0f, 6.0f));
    stepper.pushKey(0.021, Key::K, true);
    stepper.pushKey(0.022, Key::K, false);
    ASSERT_EQ(stepper.beginFrame(1.0 / 30.0), 2);
    int downs = 0, ups = 0, keyDowns = 0, keyUps = 0;
    while (stepper.nextStep()) {
        input.beginFrame();
        downs += input.pointerWentDown();
        ups += input.pointerWentUp();
        keyDowns += input.keyWentDown(Key::K);
        keyUps += input.keyWentUp(Key::K);
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(keyDowns, 1);
    EXPECT_EQ(keyUps, 1);
    EXPECT_FALSE(input.pointerHeld());
}

TEST(FrameStepperInput, EventsKeepTheirOrderAndLaterOnesWait) {
    Input input;
    FrameStepper stepper(input);
    stepper.beginFrame(0.0);
    ASSERT_TRUE(stepper.nextStep());
    input.beginFrame();
    // Stamped out of order: the later push counts as the time of the earlier one.
    stepper.pushPointer(0.010, PointerAction::Down, vec2(1.0f));
    stepper.pushPointer(0.004, PointerAction::Move, vec2(2.0f));
    // After the time of the next step (due a little before the next 60 Hz frame): the step after.
    stepper.pushPointer(kStep - 0.0005, PointerAction::Move, vec2(3.0f));
    ASSERT_EQ(stepper.beginFrame(kStep), 1);
    ASSERT_TRUE(stepper.nextStep());
    input.beginFrame();
    ASSERT_EQ(input.pointerSamples().size(), 2u);
    EXPECT_EQ(input.pointerSamples()[0].action, PointerAction::Down);
    EXPECT_EQ(input.pointerSamples()[1].position, vec2(2.0f));
    EXPECT_EQ(stepper.eventsWaiting(), 1u);
    ASSERT_EQ(stepper.beginFrame(2 * kStep), 1);
    ASSERT_TRUE(stepper.nextStep());
    input.beginFrame();
    ASSERT_EQ(input.pointerSamples().size(), 1u);
    EXPECT_EQ(input.pointerSamples()[0].position, vec2(3.0f));
    EXPECT_EQ(stepper.eventsWaiting(), 0u);
}

TEST(FrameStepperInput, AStallsInputReachesTheStepsAfterItInOrder) {
    // A stroke through a 1 s stall: the first step after it gets all the stroke up to its time,
    // the next steps the rest, none lost.
    Input input;
    FrameStepper stepper(input);
    stepper.beginFrame(0.0);
    while (stepper.nextStep()) input.beginFrame();
    for (int i = 1; i <= 8; ++i)
        stepper.pushPointer(i * 0.125 - 0.01, PointerAction::Move, vec2(static_cast<float>(i)));
    std::vector<float> seen;
    for (const double now : {1.0, 1.0 + kStep, 1.0 + 2 * kStep}) {
        stepper.beginFrame(now);
        while (stepper.nextStep()) {
            input.beginFrame();
            for (const engine::PointerSample& sample : input.pointerSamples()) seen.push_back(sample.position.x);
        }
    }
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(stepper.eventsWaiting(), 0u);
}

TEST(FrameStepper, OneStepAFrameWhenAskedWhateverTheClock) {
    Input input;
    FrameStepper stepper(input);
    stepper.setOneStepPerFrame(true);
    stepper.pushPointer(0.5, PointerAction::Down, vec2(1.0f));
    for (const double now : {0.0, 0.001, 0.002, 0.5, 3.0}) {
        SCOPED_TRACE(now);
        EXPECT_EQ(stepper.beginFrame(now), 1);
        EXPECT_TRUE(stepper.nextStep());
        EXPECT_FALSE(stepper.nextStep());
        EXPECT_EQ(stepper.untilNextStep(now), 0.0);
        input.beginFrame();
    }
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(stepper.stepsDropped(), 0);
}

TEST(FrameStepper, TheStepIsTheTargetFrameTimeWithinBounds) {
    Input input;
    FrameStepper stepper(input);
    const std::map<int, double> steps{{60, 1.0 / 60}, {30, 1.0 / 30},      {-1, 1.0 / 60},  {0, 1.0 / 60},
                                      {1, 1.0 / 10},  {100000, 1.0 / 240}, {120, 1.0 / 120}};
    for (const auto& [rate, step] : steps) {
        stepper.setTargetFrameRate(rate);
        EXPECT_DOUBLE_EQ(stepper.stepSeconds(), step) << rate;
    }
    // At 30 a second, a 60 Hz display runs a step every other frame.
    stepper.setTargetFrameRate(30);
    int ran = 0;
    for (int i = 0; i <= 60; ++i) ran += stepper.beginFrame(i * kStep);
    EXPECT_NEAR(ran, 31, 1);
}

TEST(FrameStepper, SaysHowLongUntilTheNextStep) {
    Input input;
    FrameStepper stepper(input);
    EXPECT_EQ(stepper.untilNextStep(5.0), 0.0);  // before the first frame: at once
    ASSERT_EQ(stepper.beginFrame(5.0), 1);
    // The next falls due an eighth of a step before the next 60 Hz frame.
    EXPECT_NEAR(stepper.untilNextStep(5.0), kStep * (1.0 - FrameStepper::kLeadSteps), 1e-9);
    EXPECT_NEAR(stepper.untilNextStep(5.01), kStep * (1.0 - FrameStepper::kLeadSteps) - 0.01, 1e-9);
    EXPECT_EQ(stepper.untilNextStep(6.0), 0.0);
    EXPECT_EQ(stepper.beginFrame(5.0 + kStep * 0.5), 0);
}

}  // namespace
