#include "app/web/TouchGuide.h"

#include "app/autoplay/GesturePlanner.h"
#include "platform/core/App.h"

void TouchGuide::beforeFrame() { reading_ = reader_.read(); }

const Gesture& TouchGuide::planGesture() {
    // Another try at the same targets rubs a little off-centre, as the headless player does.
    const bool again = reading_.stage == lastStage_ && reading_.targetsLeft == lastTargetsLeft_;
    attempt_ = again ? attempt_ + 1 : 0;
    lastStage_ = reading_.stage;
    lastTargetsLeft_ = reading_.targetsLeft;
    const engine::Screen& screen = app_.screen();
    const GesturePlanner planner(engine::vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height())));
    gesture_ = reading_.touches() ? planner.plan(reading_, attempt_) : Gesture();
    return gesture_;
}

bool TouchGuide::gestureStillWanted() const {
    if (gesture_.empty()) return false;
    if (reading_.stage != gesture_.stage) return false;
    return !(gesture_.forOneTarget && reading_.targetsLeft < gesture_.targetsLeft);
}
