/*
 * Remembers the stage and targets left of the last touching reading, and hands the planner a try
 * number that grows while neither changes.
 */
#include "app/autoplay/GestureChooser.h"

#include "app/autoplay/GesturePlanner.h"
#include "platform/core/Screen.h"

Gesture GestureChooser::choose(const TargetReading& reading, const engine::Screen& screen) {
    // A wait returns before the memory is touched, so it does not restart the count.
    if (!reading.touches()) return Gesture();
    const bool again = reading.stage == lastStage_ && reading.targetsLeft == lastTargetsLeft_;
    attempt_ = again ? attempt_ + 1 : 0;
    lastStage_ = reading.stage;
    lastTargetsLeft_ = reading.targetsLeft;
    const GesturePlanner planner(engine::vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height())));
    return planner.plan(reading, attempt_);
}

void GestureChooser::reset() {
    attempt_ = 0;
    lastStage_.clear();
    lastTargetsLeft_ = -1;
}
