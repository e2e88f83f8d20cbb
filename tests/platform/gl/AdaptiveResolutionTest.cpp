// The 3D view's pixel budget driven by simulated frame times: a model GPU whose frame time grows
// with the pixels drawn (and doubles or so with multisampling), paced by a 60 Hz display.
#include "platform/gl/AdaptiveResolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <utility>

namespace {

using engine::gl::AdaptiveResolution;

constexpr double kVsync = 1.0 / 60.0;
constexpr double kOnTime = kVsync * 1.05;  // the controller's "on time"

// A frame's GPU cost: a fixed part (the output's composite, the page's compositing) and a part
// that grows with the 3D view's pixels. A frame takes the longer of that and the CPU's part, and
// the display never shows frames faster than 60 Hz.
struct Machine {
    double fixedMs;
    double msPerMegapixel;
    double multisampleFactor = 2.0;
    bool wholeVsyncs = false;
    double cpuMs = 0.0;
    int framesInFlight = 0;  // a frame's time shows the view as it was this many frames before
};

struct View {
    int64_t pixels;
    bool multisampled;
};

double frameSeconds(const Machine& m, View view) {
    const double megapixels = static_cast<double>(view.pixels) / 1e6;
    const double factor = view.multisampled ? m.multisampleFactor : 1.0;
    double seconds = std::max(m.cpuMs, m.fixedMs + m.msPerMegapixel * megapixels * factor) / 1000.0;
    if (m.wholeVsyncs) seconds = std::ceil(seconds / kVsync - 1e-9) * kVsync;
    return std::max(kVsync, seconds);
}

// What happened over a stretch of simulated play.
struct Stretch {
    int frames = 0;
    int onTime = 0;
    int changes = 0;
    int64_t smallestBudget = INT64_MAX;
    int64_t largestBudget = 0;
    std::map<std::pair<int64_t, bool>, int> framesByState;  // (budget, multisampling)
    double onTimeShare() const { return frames > 0 ? static_cast<double>(onTime) / frames : 0.0; }
    // The state most frames were drawn in.
    std::pair<int64_t, bool> usualState() const {
        return std::max_element(framesByState.begin(), framesByState.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    }
    double usualShare() const { return static_cast<double>(framesByState.at(usualState())) / frames; }
};

Stretch play(AdaptiveResolution& controller, const Machine& machine, double seconds) {
    Stretch run;
    const int changesBefore = controller.changes();
    std::deque<View> inFlight;
    for (double t = 0.0; t < seconds;) {
        inFlight.push_back({controller.pixelBudget(), controller.multisampling()});
        const View shown = inFlight.front();
        if (static_cast<int>(inFlight.size()) > machine.framesInFlight) inFlight.pop_front();
        const double frame = frameSeconds(machine, shown);
        controller.addFrame(frame);
        t += frame;
        ++run.frames;
        if (frame <= kOnTime + 1e-9) ++run.onTime;
        run.smallestBudget = std::min(run.smallestBudget, controller.pixelBudget());
        run.largestBudget = std::max(run.largestBudget, controller.pixelBudget());
        ++run.framesByState[{controller.pixelBudget(), controller.multisampling()}];
    }
    run.changes = controller.changes() - changesBefore;
    return run;
}

// The clinic's 3D view at pixel ratio 3: half of the 1080 x 2337 screen.
constexpr int64_t kCeiling = int64_t{540} * 1168;

TEST(AdaptiveResolution, SettlesOnTimeAndStaysThereOnMachinesOfEverySpeed) {
    struct Case {
        const char* name;
        Machine machine;
        bool multisampled;  // where it settles
        bool fullPixels;
    };
    const Case cases[] = {
        {"a fast GPU keeps everything", {4.0, 10.0}, true, true},
        {"multisampling alone is too much", {6.0, 14.0}, false, true},
        {"fewer pixels too", {8.0, 25.0}, false, false},
        {"a weak GPU with a dear output", {12.0, 30.0}, false, false},
        {"frames only in whole display intervals", {8.0, 25.0, 2.0, true}, false, false},
        {"multisampling nearly free (a tiled phone GPU)", {6.0, 14.0, 1.1}, true, true},
        {"a change shows three frames late", {8.0, 25.0, 2.0, false, 0.0, 3}, false, false},
        {"a change shows six frames late on a slow GPU", {10.0, 30.0, 2.0, false, 0.0, 6}, false, false},
    };
    for (const Case& c : cases) {
        AdaptiveResolution controller;
        controller.setCeiling(kCeiling);
        play(controller, c.machine, 30.0);  // settling
        const Stretch settled = play(controller, c.machine, 60.0);
        EXPECT_GE(settled.onTimeShare(), 0.93) << c.name;
        // Settled, not swinging: one state nearly all the time, a raise tried (and undone) every
        // 10 s at most.
        EXPECT_GE(settled.usualShare(), 0.9) << c.name;
        EXPECT_LE(settled.changes, 14) << c.name;
        const auto [budget, multisampled] = settled.usualState();
        EXPECT_EQ(multisampled, c.multisampled) << c.name;
        if (c.fullPixels) {
            EXPECT_EQ(budget, kCeiling) << c.name;
        } else {
            // Not needlessly low: within a raise step of the most pixels that are on time.
            const double onTimePixels = (kOnTime * 1000.0 - c.machine.fixedMs) / c.machine.msPerMegapixel * 1e6;
            EXPECT_LE(static_cast<double>(budget), onTimePixels) << c.name;
            EXPECT_GE(static_cast<double>(budget), onTimePixels / 1.25 * 0.95) << c.name;
        }
    }
}

// Frames that wait for the CPU (or the page, or another program) are not made faster by a
// cheaper 3D view: the view keeps its quality, and where part of the wait is the GPU's it gives
// up only what pays.
TEST(AdaptiveResolution, DoesNotGiveUpPixelsThatDoNotMakeFramesFaster) {
    struct Case {
        const char* name;
        Machine machine;
        bool multisampled;
        int64_t fewestPixels;
    };
    const Case cases[] = {
        {"the CPU takes 25 ms a frame", {4.0, 10.0, 2.0, false, 25.0}, true, kCeiling},
        {"the GPU waits on multisampling, then the CPU", {6.0, 30.0, 2.0, false, 25.0}, false, kCeiling},
    };
    for (const Case& c : cases) {
        AdaptiveResolution controller;
        controller.setCeiling(kCeiling);
        play(controller, c.machine, 30.0);
        const Stretch settled = play(controller, c.machine, 60.0);
        EXPECT_GE(settled.usualShare(), 0.9) << c.name;
        EXPECT_EQ(settled.usualState().second, c.multisampled) << c.name;
        EXPECT_GE(settled.usualState().first, c.fewestPixels) << c.name;
        EXPECT_LE(settled.changes, 14) << c.name;  // a cut tried and undone every 10 s at most
    }
}

TEST(AdaptiveResolution, ComesBackWhenTheLoadGoesAndStaysWithinItsCeilingAndFloor) {
    AdaptiveResolution controller;
    controller.setCeiling(kCeiling);
    const Machine busy{9.0, 40.0};
    const Machine idle{4.0, 8.0};
    const Machine starved{2.0, 1000.0};  // too slow even at the floor
    const Machine hopeless{30.0, 40.0};  // too slow even with no 3D view

    const Stretch underLoad = play(controller, busy, 30.0);
    EXPECT_LT(controller.pixelBudget(), kCeiling / 2);
    EXPECT_FALSE(controller.multisampling());
    EXPECT_LE(underLoad.largestBudget, kCeiling);

    // Everything back within 20 s, even after the waits between failed raises have grown.
    play(controller, idle, 20.0);
    EXPECT_EQ(controller.pixelBudget(), kCeiling);
    EXPECT_TRUE(controller.multisampling());

    // Every cut pays but none is enough: the floor, a quarter of the width and height, and there
    // it stays.
    const Stretch toFloor = play(controller, starved, 20.0);
    EXPECT_EQ(toFloor.smallestBudget, kCeiling / 16);
    const Stretch atFloor = play(controller, starved, 20.0);
    EXPECT_EQ(atFloor.changes, 0);
    EXPECT_EQ(controller.pixelBudget(), kCeiling / 16);

    // The output's own cost is the trouble: the cuts go on while they pay (a halving must take an
    // eighth off the frame), leaving the 3D view under a quarter of it, and then stop.
    play(controller, idle, 20.0);
    ASSERT_EQ(controller.pixelBudget(), kCeiling);
    play(controller, hopeless, 20.0);
    const Stretch settled = play(controller, hopeless, 60.0);
    EXPECT_GE(settled.usualShare(), 0.9);
    EXPECT_LE(settled.changes, 14);
    const double viewMs = hopeless.msPerMegapixel * static_cast<double>(settled.usualState().first) / 1e6;
    EXPECT_LT(viewMs, 0.25 * (hopeless.fixedMs + viewMs));
    EXPECT_GT(settled.usualState().first, kCeiling / 16);

    // A smaller view (the screen's resolution halved, a rotation) brings the budget under it.
    controller.setCeiling(1000);
    EXPECT_LE(controller.pixelBudget(), 1000);
    EXPECT_GE(controller.pixelBudget(), 1000 / 16);
}

TEST(AdaptiveResolution, AHitchAPauseOrAnotherTargetRateIsNotMistakenForASlowGpu) {
    const Machine fast{4.0, 10.0};
    AdaptiveResolution controller;
    controller.setCeiling(kCeiling);
    play(controller, fast, 5.0);
    ASSERT_EQ(controller.changes(), 0);

    controller.addFrame(0.08);  // one long frame (a garbage collection, a scene's first frame)
    controller.addFrame(3.0);   // the tab was hidden
    controller.addFrame(-1.0);
    controller.addFrame(NAN);
    play(controller, fast, 5.0);
    EXPECT_EQ(controller.changes(), 0);
    EXPECT_EQ(controller.pixelBudget(), kCeiling);

    // At a target of 30 frames a second, 25 ms frames are on time.
    AdaptiveResolution halfRate;
    halfRate.setTargetFrameSeconds(1.0 / 30.0);
    halfRate.setTargetFrameSeconds(0.0);  // ignored
    halfRate.setCeiling(kCeiling);
    for (int i = 0; i < 600; ++i) halfRate.addFrame(0.025);
    EXPECT_EQ(halfRate.changes(), 0);
    for (int i = 0; i < 600; ++i) halfRate.addFrame(0.05);
    EXPECT_GT(halfRate.changes(), 0);
}

}  // namespace
