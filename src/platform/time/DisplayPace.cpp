#include "platform/time/DisplayPace.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kFollowClock = 1.0 / 8.0;  // of the distance from tick to measured time, per frame
// The pace is the mean of the intervals since it started, then follows the last this many.
constexpr int kIntervalsFollowed = 32;
}  // namespace

void DisplayPace::restart() {
    started_ = false;
    pace_ = 0.0;
    framesOnPace_ = 0;
}

double DisplayPace::frame(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        return now;
    }
    const double interval = now - last_;
    if (pace_ > 0.0) {
        const double ticks = std::round(interval / pace_);
        if (ticks >= 1.0 && ticks <= kMostTicksPerFrame && std::abs(interval - ticks * pace_) <= kTolerance * pace_) {
            intervals_ = std::min(intervals_ + 1, kIntervalsFollowed);
            pace_ += (interval / ticks - pace_) / intervals_;
            const double tick = last_ + ticks * pace_;
            last_ = tick + (now - tick) * kFollowClock;
            ++framesOnPace_;
            return last_;
        }
    }
    pace_ = interval > 0.0 && interval <= kLongestPace ? interval : 0.0;
    intervals_ = 1;
    framesOnPace_ = 0;
    last_ = now;
    return now;
}

}  // namespace engine
