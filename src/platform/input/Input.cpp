/*
 * Collects key and pointer changes in two queues and turns them into per-frame state. The push
 * methods only append; `beginFrame` clears the last frame's edges and samples, then replays the
 * keys and after them the pointer changes. Held state carries over from frame to frame.
 */
#include "platform/input/Input.h"

#include <cmath>

namespace engine {

void Input::pushKey(Key key, bool down) {
    // The key's number indexes the bitsets, so a value beyond the enumeration is dropped here.
    if (index(key) >= kKeyCount) return;
    queuedKeys_.push_back({key, down});
}

void Input::pushPointer(PointerAction action, vec2 position, int pointerId) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    queuedPointer_.push_back({action, position, pointerId});
}

void Input::beginFrame() {
    wentDown_.reset();
    wentUp_.reset();
    for (const KeyChange& change : queuedKeys_) {
        // The observer hears of each change before filtering, including repeats that alter
        // nothing.
        if (observer_) observer_->keyQueued(change.key, change.down);
        const size_t i = index(change.key);
        // Only a real change of state makes an edge, so auto-repeat does not press again. Down and
        // up in one frame set both edges and leave the key not held.
        if (change.down && !held_[i]) {
            held_.set(i);
            wentDown_.set(i);
        } else if (!change.down && held_[i]) {
            held_.reset(i);
            wentUp_.set(i);
        }
    }
    queuedKeys_.clear();

    samples_.clear();
    pointerWentDown_ = false;
    pointerWentUp_ = false;
    for (const PointerChange& change : queuedPointer_) {
        if (observer_) observer_->pointerQueued(change.action, change.position, change.pointerId);
        applyPointer(change);
    }
    queuedPointer_.clear();
}

void Input::applyPointer(const PointerChange& change) {
    switch (change.action) {
        case PointerAction::Down:
            if (drivingPointer_) return;  // another finger already drives the game
            drivingPointer_ = change.pointerId;
            pointerHeld_ = true;
            pointerWentDown_ = true;
            break;
        case PointerAction::Move:
            // With no press in progress any pointer may move the position, which lets a mouse
            // hover.
            if (drivingPointer_ && *drivingPointer_ != change.pointerId) return;
            break;
        case PointerAction::Up:
            // If finger 1 drives and finger 2 lifts, nothing changes, and neither position nor
            // samples are touched.
            if (!drivingPointer_ || *drivingPointer_ != change.pointerId) return;
            drivingPointer_.reset();
            pointerHeld_ = false;
            pointerWentUp_ = true;
            break;
    }
    pointerPosition_ = change.position;
    samples_.push_back({change.action, change.position});
}

}  // namespace engine
