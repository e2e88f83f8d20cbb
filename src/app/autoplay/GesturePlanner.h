#pragma once
#include "app/autoplay/Gesture.h"
#include "app/autoplay/TargetReading.h"
#include "platform/core/Math.h"

// Turns a reading into the path a person's finger would take: press, drag over the targets in
// many frames, release. It knows only the screen, never the game, so any front end (the headless
// player, a browser driver sending real touches) can use it.
class GesturePlanner {
public:
    explicit GesturePlanner(engine::vec2 screenSize) : screen_(screenSize) {}

    // The gesture for `reading`; empty when the reading says to wait. `attempt` counts the
    // gestures already made at the same targets: later ones rub a little around the centre, and a
    // one-target stroke (cotton, spike) moves on to the next target, as a person tries again
    // where a stroke did not take.
    Gesture plan(const TargetReading& reading, int attempt) const;

    // Frames spent rubbing over one blood patch; each drag event over it fades it by 0.03, so a
    // patch at cutoff 0 needs 34.
    static constexpr int kWipeFrames = 48;
    // Frames spent wiggling over a spike while the hand vector is long.
    static constexpr int kPullFrames = 40;
    // Frames the finger stays at each rope point while the scissors glide there (0.1 s) and snap.
    static constexpr int kCutFrames = 12;
    // Frames a held finger stays down (20 s, more than the tailor's paths take): it lifts earlier
    // once the reading's stage changes.
    static constexpr int kHoldFrames = 1200;

private:
    Gesture rub(const TargetReading& reading, engine::vec2 jitter) const;
    Gesture wipe(engine::vec2 patch) const;
    Gesture pull(engine::vec2 spike) const;
    Gesture cut(const TargetReading& reading, engine::vec2 jitter) const;

    // Appends the points from the path's end to `to`, at most one step apart.
    void travel(std::vector<engine::vec2>& path, engine::vec2 to) const;
    float step() const;
    engine::vec2 inside(engine::vec2 point) const;

    engine::vec2 screen_;
};
