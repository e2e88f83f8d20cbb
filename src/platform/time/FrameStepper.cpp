#include "platform/time/FrameStepper.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/time/Time.h"

namespace engine {

namespace {
// Delivered events are cleared out of the queue once this many have gathered.
constexpr size_t kDeliveredBeforeCompacting = 256;
}  // namespace

void FrameStepper::setTargetFrameRate(int framesPerSecond) {
    const int rate = framesPerSecond > 0 ? std::clamp(framesPerSecond, kFewestStepsPerSecond, kMostStepsPerSecond)
                                         : static_cast<int>(std::lround(1.0 / kDefaultStepSeconds));
    step_ = 1.0 / rate;
}

void FrameStepper::pushKey(double time, Key key, bool down) {
    push({time, true, key, down, PointerAction::Move, vec2(0.0f), 0});
}

void FrameStepper::pushPointer(double time, PointerAction action, vec2 position, int pointerId) {
    push({time, false, Key{}, false, action, position, pointerId});
}

void FrameStepper::push(Event event) {
    if (!std::isfinite(event.time)) event.time = anyEvent_ ? lastEventTime_ : lastNow_;
    if (anyEvent_) event.time = std::max(event.time, lastEventTime_);
    anyEvent_ = true;
    lastEventTime_ = event.time;
    events_.push_back(event);
}

void FrameStepper::anchorAt(double clock) {
    nextDue_ = clock + step_ * (1.0 - kLeadSteps);
    alignPending_ = true;
}

void FrameStepper::alignWithPace(double clock) {
    // Where the next step falls due among the display's ticks, and how far that is from the
    // nearest: a lead before a tick is the place; a step due within half of that of a tick would
    // run in one frame or the next as the frames' times wander.
    const double pace = pace_.pace();
    const double lead = std::min(step_ * kLeadSteps, pace / 2.0);
    const double afterTick = nextDue_ - clock - std::floor((nextDue_ - clock) / pace) * pace;
    if (std::min(afterTick, pace - afterTick) >= lead / 2.0) return;
    nextDue_ += std::remainder(pace - lead - afterTick, pace);
}

int FrameStepper::beginFrame(double now) {
    due_ = 0;
    taken_ = 0;
    if (!std::isfinite(now)) now = lastNow_;
    if (started_) now = std::max(now, lastNow_);  // a clock that went back stands still instead
    const bool first = !started_;
    started_ = true;
    lastNow_ = now;
    const double clock = pace_.frame(now);
    offset_ = clock - now;

    if (oneStepPerFrame_) {
        due_ = 1;
        firstStepTime_ = now;
        anchorAt(clock);
        return due_;
    }
    if (first) {
        nextDue_ = clock - step_ * kLeadSteps;  // a step is due at once, to have something to draw
        alignPending_ = true;
    } else if (alignPending_ && pace_.steady()) {
        alignWithPace(clock);
        alignPending_ = false;
    }
    if (clock + kTimeTolerance < nextDue_) return 0;

    double due = std::floor((clock - nextDue_ + kTimeTolerance) / step_) + 1.0;
    const double mostDue = kMostStepsPerFrame + kMostStepsBehind;
    if (due > mostDue) {
        // Too far behind: the game slows down. The oldest steps are dropped; their input goes to
        // the first step run.
        const double dropped = std::min(due - mostDue, 1e15);
        stepsDropped_ += static_cast<int64_t>(dropped);
        nextDue_ += dropped * step_;
        due = mostDue;
        alignPending_ = true;
    }
    // The steps beyond a frame's share stay due: the next frames catch up with them.
    due_ = static_cast<int>(std::min<double>(due, kMostStepsPerFrame));
    firstStepTime_ = nextDue_ - offset_;
    nextDue_ += due_ * step_;
    return due_;
}

bool FrameStepper::nextStep() {
    if (taken_ >= due_) return false;
    deliverUpTo(firstStepTime_ + taken_ * step_);
    ++taken_;
    ++stepsRun_;
    return true;
}

double FrameStepper::untilNextStep(double now) const {
    if (!started_ || oneStepPerFrame_) return 0.0;
    return std::max(0.0, nextDue_ - offset_ - now);
}

void FrameStepper::deliverUpTo(double time) {
    while (delivered_ < events_.size() && events_[delivered_].time <= time + kTimeTolerance) {
        const Event& event = events_[delivered_++];
        if (event.isKey)
            input_.pushKey(event.key, event.down);
        else
            input_.pushPointer(event.action, event.position, event.pointerId);
    }
    if (delivered_ == events_.size()) {
        events_.clear();
        delivered_ = 0;
    } else if (delivered_ >= kDeliveredBeforeCompacting && delivered_ * 2 >= events_.size()) {
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(delivered_));
        delivered_ = 0;
    }
}

}  // namespace engine
