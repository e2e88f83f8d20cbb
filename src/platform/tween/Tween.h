#pragma once
#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopMode.h"

namespace engine {

class TweenSystem;
struct TweenState;

// A handle to one tween, returned by the TweenSystem's start functions. The options chain:
//
//     app.tweens().moveTo(hand, rest, 0.3).setEase(Ease::Linear).onComplete([this] { Ready(); });
//
// Every call on a handle whose tween has ended (completed, killed, target destroyed) does nothing,
// so a handle may be kept and used at any time while its App lives.
class Tween {
public:
    Tween() = default;

    Tween& setEase(Ease ease);
    // `count` loops in all (-1: endless). A yo-yo loop is one direction: two yo-yo loops go there
    // and back.
    Tween& setLoops(int count, LoopMode mode = LoopMode::Restart);
    // The value given when the tween was made is a speed per second: duration = distance / speed,
    // fixed when the tween starts (after its delay). Rotation distances are in degrees. A zero
    // distance (or a speed that is not positive) completes on the first update.
    Tween& setSpeedBased(bool speedBased = true);
    // Seconds of game time before the tween starts and captures its start values.
    Tween& setDelay(double seconds);
    // Called on every tween update after the values are applied, the last one included.
    Tween& onUpdate(std::function<void()> callback);
    // Called once after the last loop, or when the tween is killed with completion.
    Tween& onComplete(std::function<void()> callback);

    // Stops this tween; with `complete`, jumps to where the last loop ends and runs the completion
    // callback first.
    void kill(bool complete = false);
    // True from creation until the tween ends.
    bool active() const;

private:
    friend class TweenSystem;
    TweenState* state() const;
    Tween(TweenSystem* system, uint32_t slot, uint32_t generation)
        : system_(system), slot_(slot), generation_(generation) {}

    TweenSystem* system_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
