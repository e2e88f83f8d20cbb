#pragma once
#include "app/autoplay/Gesture.h"

namespace engine {
class Input;
}

// Plays a gesture into the input one frame at a time, the way a finger would: a press on the
// first frame, one move per frame along the path, and the release on the frame after the last
// point. Call `pushFrame` once before each frame.
class GesturePlayer {
public:
    static constexpr int kPointerId = 0;

    bool busy() const { return !gesture_.empty(); }
    const Gesture& gesture() const { return gesture_; }

    // Starts `gesture` (an empty one does nothing); a gesture in progress is released first.
    void start(engine::Input& input, Gesture gesture);
    // Pushes this frame's pointer action of the gesture in progress.
    void pushFrame(engine::Input& input);
    // Lifts the finger where it is now and forgets the gesture.
    void release(engine::Input& input);

private:
    Gesture gesture_;
    size_t next_ = 0;  // the path point of the next frame; the path's size means "release"
};
