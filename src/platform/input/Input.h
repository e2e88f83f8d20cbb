#pragma once
#include <bitset>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Key.h"
#include "platform/input/PointerAction.h"
#include "platform/input/PointerSample.h"

namespace engine {

// Sees every change the front end queued, in order, as frame step 1 applies it: what a session
// recorder writes down so that a replay can queue the same changes again.
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void keyQueued(Key key, bool down) = 0;
    virtual void pointerQueued(PointerAction action, vec2 position, int pointerId) = 0;
};

// Keyboard and pointer state. The front end queues what it sees at any time; `beginFrame` (frame
// step 1) applies the queue in order, so for the whole frame game code sees one consistent state:
// what is held, and what went down or up since the last frame.
//
// One pointer drives the game: the first finger (or the left mouse button). While it is held,
// other fingers are ignored. Positions are in the current resolution's pixels, origin bottom-left.
class Input {
public:
    Input() = default;

    // ---- front end ----
    void pushKey(Key key, bool down);
    // `pointerId` tells fingers apart (the mouse is 0); non-finite positions are ignored.
    void pushPointer(PointerAction action, vec2 position, int pointerId = 0);

    // ---- App, frame step 1 ----
    void beginFrame();
    // Told of every queued change at the frame that applies it (nullptr: nobody). Keys first, then
    // the pointer, as they are applied.
    void setObserver(InputObserver* observer) { observer_ = observer; }

    // ---- game ----
    bool keyHeld(Key key) const { return held_[index(key)]; }
    bool keyWentDown(Key key) const { return wentDown_[index(key)]; }
    bool keyWentUp(Key key) const { return wentUp_[index(key)]; }

    bool pointerHeld() const { return pointerHeld_; }
    bool pointerWentDown() const { return pointerWentDown_; }
    bool pointerWentUp() const { return pointerWentUp_; }
    // Where the pointer is (the last place it was seen, also while not pressed).
    vec2 pointerPosition() const { return pointerPosition_; }
    // This frame's actions of the driving pointer, in the order they happened. A quick tap
    // between two frames shows here as a Down and an Up in one frame.
    const std::vector<PointerSample>& pointerSamples() const { return samples_; }

private:
    struct KeyChange {
        Key key;
        bool down;
    };
    struct PointerChange {
        PointerAction action;
        vec2 position;
        int pointerId;
    };
    static size_t index(Key key) { return static_cast<size_t>(key); }
    void applyPointer(const PointerChange& change);

    InputObserver* observer_ = nullptr;
    std::vector<KeyChange> queuedKeys_;
    std::vector<PointerChange> queuedPointer_;
    std::bitset<kKeyCount> held_;
    std::bitset<kKeyCount> wentDown_;
    std::bitset<kKeyCount> wentUp_;
    std::vector<PointerSample> samples_;
    vec2 pointerPosition_{0.0f};
    std::optional<int> drivingPointer_;  // the finger of the press in progress
    bool pointerHeld_ = false;
    bool pointerWentDown_ = false;
    bool pointerWentUp_ = false;
};

}  // namespace engine
