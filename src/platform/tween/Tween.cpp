/*
 * Passes calls on a handle through to its slot in the TweenSystem, looking the slot up afresh each
 * time, because the storage may move and the slot may pass to another tween.
 */
#include "platform/tween/Tween.h"

#include <utility>

#include "platform/tween/TweenSystem.h"

namespace engine {

TweenState* Tween::state() const { return system_ ? system_->find(slot_, generation_) : nullptr; }

Tween& Tween::setEase(Ease ease) {
    if (TweenState* current = state()) current->ease = ease;
    return *this;
}

Tween& Tween::setLoops(int count, LoopMode mode) {
    if (TweenState* current = state()) {
        // A count of 0 becomes 1 and -5 becomes -1, so later code can take a negative value as
        // endless.
        current->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        current->loopMode = mode;
    }
    return *this;
}

Tween& Tween::setSpeedBased(bool speedBased) {
    TweenState* current = state();
    // Once the tween runs, duration already holds seconds, so the flag could no longer convert it.
    if (current && current->phase != TweenPhase::Running) current->speedBased = speedBased;
    return *this;
}

Tween& Tween::setDelay(double seconds) {
    TweenState* current = state();
    if (current && current->phase != TweenPhase::Running) current->delay = seconds > 0.0 ? seconds : 0.0;
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    if (state()) system_->callbacksOf(slot_).update = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (state()) system_->callbacksOf(slot_).complete = std::move(callback);
    return *this;
}

void Tween::kill(bool complete) {
    if (state()) system_->killOne(slot_, complete);
}

bool Tween::active() const { return state() != nullptr; }

}  // namespace engine
