#include "platform/gl/AdaptiveResolution.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {

AdaptiveResolution::AdaptiveResolution(const Settings& settings)
    : settings_(settings),
      waitWindows_(settings.onTimeWindowsBeforeRaise),
      cutPauseWindows_(settings.firstCutPauseWindows) {}

void AdaptiveResolution::setCeiling(int64_t pixels) {
    ceiling_ = std::max<int64_t>(1, pixels);
    const double ceiling = static_cast<double>(ceiling_);
    if (pixels_ <= 0.0 || pixels_ > ceiling) pixels_ = ceiling;
    pixels_ = std::max(pixels_, floorPixels());
}

void AdaptiveResolution::setTargetFrameSeconds(double seconds) {
    if (seconds > 0.0 && std::isfinite(seconds)) settings_.targetFrameSeconds = seconds;
}

int64_t AdaptiveResolution::pixelBudget() const {
    if (ceiling_ <= 0) return 0;
    return std::clamp(static_cast<int64_t>(pixels_), int64_t{1}, ceiling_);
}

double AdaptiveResolution::floorPixels() const {
    return std::max(1.0, std::floor(static_cast<double>(ceiling_) * settings_.floorFraction));
}

bool AdaptiveResolution::atTop() const { return pixels_ >= static_cast<double>(ceiling_) && multisampling_; }

void AdaptiveResolution::addFrame(double seconds) {
    if (!(seconds >= 0.0) || seconds > settings_.ignoreFramesAbove) {
        // One such frame is not the GPU's pace (a hidden tab, a scene load): the window starts
        // again. Such frames one after another are, and each is a verdict of its own.
        windowTotal_ = windowLongest_ = 0.0;
        windowCount_ = 0;
        const bool longFrame = seconds >= 0.0 && std::isfinite(seconds);
        longFramesInARow_ = longFrame ? longFramesInARow_ + 1 : 0;
        if (longFramesInARow_ >= 2 && ceiling_ > 0) judgeWindow(seconds);
        return;
    }
    longFramesInARow_ = 0;
    windowTotal_ += seconds;
    windowLongest_ = std::max(windowLongest_, seconds);
    ++windowCount_;
    if (windowCount_ < std::max(2, settings_.windowFrames) || windowTotal_ < settings_.windowSeconds) return;
    // The longest frame is left out: one hitch is not a trend.
    const double mean = (windowTotal_ - windowLongest_) / (windowCount_ - 1);
    windowTotal_ = windowLongest_ = 0.0;
    windowCount_ = 0;
    if (settling_) {
        settling_ = false;  // its frames were partly drawn (or queued) before the last change
        return;
    }
    if (ceiling_ > 0) judgeWindow(mean);
}

void AdaptiveResolution::judgeWindow(double meanSeconds) {
    const bool onTime = meanSeconds <= settings_.targetFrameSeconds * settings_.onTimeUpTo;
    if (probationLeft_ > 0 && !onTime) {
        // The last raise cost more than there was room for: back to where it was, and wait
        // longer before the next try.
        restore(beforeRaise_);
        probationLeft_ = 0;
        onTimeWindows_ = 0;
        waitWindows_ = std::min(waitWindows_ * 2, settings_.longestWaitWindows);
        return;
    }
    if (meanBeforeCut_ > 0.0) {
        const double before = meanBeforeCut_;
        meanBeforeCut_ = 0.0;
        const double leastGain = std::max(settings_.leastGainOfACut, settings_.leastGainPerCut * lastCutSize_);
        if (meanSeconds <= before * (1.0 - leastGain)) {
            cutPauseWindows_ = settings_.firstCutPauseWindows;
        } else {
            // The frames are not waiting for the 3D view (the CPU, the page, another program):
            // a cheaper view only looks worse. Back to it, and no cuts for a while (longer each
            // time in a row).
            restore(beforeCut_);
            cutPauseLeft_ = cutPauseWindows_;
            cutPauseWindows_ = std::min(cutPauseWindows_ * 2, settings_.longestWaitWindows);
            return;
        }
    }
    if (!onTime) {
        onTimeWindows_ = 0;
        if (cutPauseLeft_ > 0) {
            --cutPauseLeft_;
            return;
        }
        cut(meanSeconds);
        return;
    }
    if (cutPauseLeft_ > 0) --cutPauseLeft_;
    if (probationLeft_ > 0 && --probationLeft_ == 0) waitWindows_ = settings_.onTimeWindowsBeforeRaise;
    if (++onTimeWindows_ >= waitWindows_ && !atTop()) raise();
}

void AdaptiveResolution::restore(const State& state) {
    pixels_ = std::min(state.pixels, static_cast<double>(ceiling_));
    multisampling_ = state.multisampling;
    changed();
}

void AdaptiveResolution::changed() {
    ++changes_;
    settling_ = true;
}

void AdaptiveResolution::cut(double meanSeconds) {
    const State before{pixels_, multisampling_};
    if (multisampling_) {
        multisampling_ = false;
        lastCutSize_ = 0.5;  // about what it saves where it costs anything
    } else {
        const double floor = floorPixels();
        if (pixels_ <= floor) return;
        // Squared: part of a frame's time does not shrink with the pixels, so a cut in proportion
        // would land short of the target and take several more steps.
        const double late = settings_.targetFrameSeconds / meanSeconds;
        const double fraction = std::clamp(late * late, settings_.steepestCut, settings_.gentlestCut);
        const double cutTo = std::max(floor, pixels_ * fraction);
        lastCutSize_ = 1.0 - cutTo / pixels_;
        pixels_ = cutTo;
    }
    beforeCut_ = before;
    meanBeforeCut_ = meanSeconds;
    changed();
}

void AdaptiveResolution::raise() {
    beforeRaise_ = {pixels_, multisampling_};
    const double ceiling = static_cast<double>(ceiling_);
    if (pixels_ < ceiling)
        pixels_ = std::min(ceiling, pixels_ * settings_.raiseStep);
    else
        multisampling_ = true;
    onTimeWindows_ = 0;
    probationLeft_ = settings_.probationWindows;
    changed();
}

}  // namespace engine::gl
