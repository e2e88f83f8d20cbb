#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenState.h"
#include "platform/tween/TweenTarget.h"

namespace engine {

class App;
class Transform;

// Tweens: values that move from where they are to a given end over game time, with easing and
// loops. Each start function returns a handle for the options (see Tween). The default easing is
// out-quad, one loop, no delay; `duration` is seconds, or a speed once the tween is speed-based.
//
// Timing. The App advances tweens once per frame, after delayed calls and timed sequences. A tween
// made during a frame starts at that frame's tween step: it captures its start values there (after
// its delay, if it has one) and advances by 0, so it shows its start values and its update callback
// runs once. It then advances by every later frame's scaled time. So a 0.5 s tween made at game
// time T completes on the first frame whose game time is at least T + 0.5 (within 1e-9 s) -- the
// same rule as a delayed call. A tween made between frames counts from the last frame's time in the
// same way. A time scale of 0 freezes every tween. Tweens made in a tween callback start within the
// same step.
//
// Targets. A tween runs whatever its target's active state and ends silently (no callbacks) once
// its target is destroyed. A transform and its scene object are the same target; a float tween
// names its owner (a component or scene object) explicitly.
//
// Several tweens of one value may run at once; each update applies them in creation order, so the
// newest one wins. Axis tweens change only their own axis.
class TweenSystem {
public:
    explicit TweenSystem(App& app);
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // World and local position.
    Tween moveTo(Transform& transform, vec3 position, double duration);
    Tween moveLocalTo(Transform& transform, vec3 position, double duration);
    // One axis of the world or local position; the other two are left as they are.
    Tween moveXTo(Transform& transform, float x, double duration) { return moveAxis(transform, 0, x, duration, false); }
    Tween moveYTo(Transform& transform, float y, double duration) { return moveAxis(transform, 1, y, duration, false); }
    Tween moveZTo(Transform& transform, float z, double duration) { return moveAxis(transform, 2, z, duration, false); }
    Tween moveLocalXTo(Transform& transform, float x, double duration) {
        return moveAxis(transform, 0, x, duration, true);
    }
    Tween moveLocalYTo(Transform& transform, float y, double duration) {
        return moveAxis(transform, 1, y, duration, true);
    }
    Tween moveLocalZTo(Transform& transform, float z, double duration) {
        return moveAxis(transform, 2, z, duration, true);
    }
    // World or local rotation to the one given by Euler angles in degrees, turning the shortest way
    // (a slerp from the rotation at the start).
    Tween rotateTo(Transform& transform, vec3 eulerDegrees, double duration);
    Tween rotateLocalTo(Transform& transform, vec3 eulerDegrees, double duration);
    // Local scale to (scale, scale, scale).
    Tween scaleTo(Transform& transform, float scale, double duration);
    // A float from `getter()` (read when the tween starts) to `to`, written through `setter` on
    // every update. It lives and dies with `owner`.
    Tween floatTo(TweenTarget owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                  double duration);

    // Ends every tween of `target`. With `complete`, each jumps to where its last loop ends (the
    // end values; for an even number of yo-yo loops the start values; for endless loops the end
    // values) and runs its completion callback, in creation order; without, they stop where they
    // are. Tweens made by those callbacks are not killed. Returns how many tweens ended.
    int kill(TweenTarget target, bool complete = false);
    bool isTweening(TweenTarget target) const;
    // Tweens that have not ended (a destroyed target's tweens count until the next tween step).
    size_t activeCount() const { return activeCount_; }

    // Frame step 5: advances every tween by `scaledSeconds` of game time (see Timing).
    void advance(double scaledSeconds);

private:
    friend class Tween;

    Tween moveAxis(Transform& transform, uint8_t axis, float value, double duration, bool local);
    Tween create(TweenKind kind, RefBase target, vec4 to, double duration);
    TweenState* find(uint32_t slot, uint32_t generation);
    TweenCallbacks& callbacksOf(uint32_t slot);
    void killOne(uint32_t slot, bool complete);
    void step(uint32_t slot, double scaledSeconds);
    void start(uint32_t slot);
    vec4 readValue(uint32_t slot);
    void applyProgress(uint32_t slot, float eased);
    void finish(uint32_t slot, bool runCompletion);
    void release(uint32_t slot);
    void compactOrder();

    struct Entry {
        uint32_t slot;
        uint32_t generation;
    };

    App& app_;
    std::vector<TweenState> slots_;
    std::vector<TweenCallbacks> callbacks_;  // beside slots_, same index
    std::vector<uint32_t> freeSlots_;
    std::vector<Entry> order_;  // live tweens in creation order; ended ones until the next compaction
    size_t activeCount_ = 0;
    bool orderHasEnded_ = false;
};

}  // namespace engine
