#include "app/autoplay/AutoPlayer.h"

#include "app/autoplay/GesturePlanner.h"
#include "platform/core/App.h"
#include "platform/input/Input.h"

const TargetReading& AutoPlayer::beforeFrame() {
    reading_ = reader_.read();
    engine::Input& input = app_.input();
    if (finger_.busy()) {
        const Gesture& gesture = finger_.gesture();
        const bool stageOver = reading_.stage != gesture.stage;
        const bool targetDone = gesture.forOneTarget && reading_.targetsLeft < gesture.targetsLeft;
        if (stageOver || targetDone) {
            finger_.release(input);
            restFrames_ = kRestFrames;
            return reading_;
        }
        finger_.pushFrame(input);
        if (!finger_.busy()) restFrames_ = kRestFrames;
        return reading_;
    }
    if (restFrames_ > 0) {
        --restFrames_;
        return reading_;
    }
    if (reading_.touches()) startGesture();
    return reading_;
}

void AutoPlayer::startGesture() {
    const bool again = reading_.stage == lastStage_ && reading_.targetsLeft == lastTargetsLeft_;
    attempt_ = again ? attempt_ + 1 : 0;
    lastStage_ = reading_.stage;
    lastTargetsLeft_ = reading_.targetsLeft;
    const engine::Screen& screen = app_.screen();
    const GesturePlanner planner(engine::vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height())));
    Gesture gesture = planner.plan(reading_, attempt_);
    if (gesture.empty()) return;
    finger_.start(app_.input(), std::move(gesture));
    finger_.pushFrame(app_.input());
    ++gesturesMade_;
}

void AutoPlayer::reset() {
    finger_.release(app_.input());
    reader_.reset();
    reading_ = TargetReading();
    restFrames_ = 0;
    attempt_ = 0;
    lastStage_.clear();
    lastTargetsLeft_ = -1;
}
