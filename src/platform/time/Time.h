#pragma once
#include <cstdint>

namespace engine {

// Game time is a sum of frame durations, so "due at T" compares with this much slack: a call due
// 0.5 s after a frame fires 30 frames of 1/60 s later, not 31.
inline constexpr double kTimeTolerance = 1e-9;

// Game time. Every frame the front end hands the App the real (or simulated) seconds that passed;
// game time advances by that times the time scale, so a time scale of 0 freezes delayed calls,
// timed sequences, tweens and physics alike.
class Time {
public:
    // Seconds of game time this frame (the fixed step while physics-step callbacks run).
    double deltaTime() const { return inFixedStep_ ? fixedStep_ : deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Game time since the App started.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    uint64_t frameCount() const { return frameCount_; }

    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale) { timeScale_ = scale < 0.0 ? 0.0 : scale; }

    double fixedStep() const { return fixedStep_; }
    void setFixedStep(double seconds) { fixedStep_ = seconds > 0.0 ? seconds : fixedStep_; }
    int maxFixedStepsPerFrame() const { return maxFixedSteps_; }
    void setMaxFixedStepsPerFrame(int steps) { maxFixedSteps_ = steps > 0 ? steps : 1; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class App;
    void beginFrame(double unscaledSeconds) {
        if (!(unscaledSeconds > 0.0)) unscaledSeconds = 0.0;  // also rejects NaN
        unscaledDeltaTime_ = unscaledSeconds;
        deltaTime_ = unscaledSeconds * timeScale_;
        unscaledTime_ += unscaledSeconds;
        time_ += deltaTime_;
        fixedAccumulator_ += deltaTime_;
        ++frameCount_;
    }
    // Takes one fixed step off the accumulator if one is due and the frame's budget allows.
    bool takeFixedStep(int stepsTaken) {
        if (fixedAccumulator_ + 1e-9 < fixedStep_) return false;
        if (stepsTaken >= maxFixedSteps_) {
            fixedAccumulator_ = 0.0;  // drop what cannot be caught up instead of spiralling
            return false;
        }
        fixedAccumulator_ -= fixedStep_;
        if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
        return true;
    }

    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double timeScale_ = 1.0;
    double fixedStep_ = 1.0 / 120.0;
    double fixedAccumulator_ = 0.0;
    int maxFixedSteps_ = 8;
    bool inFixedStep_ = false;
    uint64_t frameCount_ = 0;
};

}  // namespace engine
