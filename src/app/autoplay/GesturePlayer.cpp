/*
 * Steps through a gesture's path with one pointer event per call; a path of three points gives
 * Down, Move, Move, Up over four calls.
 */
#include "app/autoplay/GesturePlayer.h"

#include "platform/input/Input.h"

void GesturePlayer::start(engine::Input& input, Gesture gesture) {
    if (busy()) release(input);
    gesture_ = std::move(gesture);
    next_ = 0;
}

void GesturePlayer::pushFrame(engine::Input& input) {
    if (!busy()) return;
    const std::vector<engine::vec2>& path = gesture_.path;
    if (next_ == 0) {
        input.pushPointer(engine::PointerAction::Down, path.front(), kPointerId);
    } else if (next_ < path.size()) {
        input.pushPointer(engine::PointerAction::Move, path[next_], kPointerId);
    } else {
        // Clearing the gesture after the release makes busy() false.
        input.pushPointer(engine::PointerAction::Up, path.back(), kPointerId);
        gesture_ = Gesture();
        next_ = 0;
        return;
    }
    ++next_;
}

void GesturePlayer::release(engine::Input& input) {
    if (!busy()) return;
    // next_ is one past the last point pushed; at 0 the finger never went down.
    if (next_ > 0) input.pushPointer(engine::PointerAction::Up, gesture_.path[next_ - 1], kPointerId);
    gesture_ = Gesture();
    next_ = 0;
}
