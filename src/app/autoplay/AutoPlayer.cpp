/*
 * Drives one simulated finger, one step per frame: continue a gesture, rest, or start a new one.
 */
#include "app/autoplay/AutoPlayer.h"

#include "platform/core/App.h"
#include "platform/input/Input.h"

const TargetReading& AutoPlayer::beforeFrame() {
    reading_ = reader_.read();
    engine::Input& input = app_.input();
    if (finger_.busy()) {
        // The reading is taken before this check, so a stale gesture is released without another
        // step.
        if (finger_.gesture().outdatedBy(reading_)) {
            finger_.release(input);
            restFrames_ = kRestFrames;
            return reading_;
        }
        finger_.pushFrame(input);
        if (!finger_.busy()) restFrames_ = kRestFrames;
        return reading_;
    }
    // After a gesture ends, two frames pass untouched and the third may start another.
    if (restFrames_ > 0) {
        --restFrames_;
        return reading_;
    }
    if (reading_.touches()) startGesture();
    return reading_;
}

void AutoPlayer::startGesture() {
    Gesture gesture = chooser_.choose(reading_, app_.screen());
    // An empty choice leaves the finger free, so the next frame tries again.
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
    chooser_.reset();
}
