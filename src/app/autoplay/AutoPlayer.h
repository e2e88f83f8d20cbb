#pragma once
#include "app/autoplay/GestureChooser.h"
#include "app/autoplay/GesturePlayer.h"
#include "app/autoplay/TargetReader.h"
#include "app/autoplay/TargetReading.h"

namespace engine {
class App;
}

// The built-in player: before each frame it reads the game (TargetReader), plans the next gesture
// when the finger is free (GesturePlanner) and pushes this frame's pointer action (GesturePlayer).
// It plays through pointer input alone. A gesture in progress is cut short when its stage ends or,
// for one-target gestures, when its target is done, so the finger never strokes a stale picture.
class AutoPlayer {
public:
    explicit AutoPlayer(engine::App& app) : app_(app), reader_(app) {}

    // Call once before each frame; returns what it read.
    const TargetReading& beforeFrame();
    // A new level: lifts the finger and forgets the last level.
    void reset();

    const TargetReading& reading() const { return reading_; }
    int gesturesMade() const { return gesturesMade_; }

    // Frames the finger rests between two gestures.
    static constexpr int kRestFrames = 2;

private:
    void startGesture();

    engine::App& app_;
    TargetReader reader_;
    GesturePlayer finger_;
    TargetReading reading_;
    int restFrames_ = 0;
    int gesturesMade_ = 0;
    GestureChooser chooser_;
};
