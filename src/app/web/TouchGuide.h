#pragma once
#include <string>

#include "app/autoplay/Gesture.h"
#include "app/autoplay/GestureChooser.h"
#include "app/autoplay/StationPlayer.h"
#include "app/autoplay/TargetReader.h"
#include "app/autoplay/TargetReading.h"

namespace engine {
class App;
}

// The built-in player's eyes for the browser tests: it reads the game after every drawn frame
// (what the screen shows), and on request plans the next gesture as screen points. The test sends that gesture as real
// touches through the browser, so the game is played by touch exactly as a person would play it.
class TouchGuide {
public:
    explicit TouchGuide(engine::App& app) : app_(app), reader_(app), station_(app) {}

    // Call once after each drawn frame while the guide is on.
    void look();
    // Plans the next gesture from the latest reading; an empty one means "wait".
    const Gesture& planGesture();
    // False once the planned gesture's stage has ended or its one target is done: the finger
    // should lift rather than stroke a stale picture.
    bool gestureStillWanted() const { return !gesture_.empty() && (inStation() || !gesture_.outdatedBy(reading_)); }
    // In the pet-care station the station player plans, and names the treatment as the stage.
    bool inStation() const;
    const std::string& stage() const { return inStation() ? station_.stage() : reading_.stage; }

    const TargetReading& reading() const { return reading_; }
    const Gesture& gesture() const { return gesture_; }

private:
    engine::App& app_;
    TargetReader reader_;
    TargetReading reading_;
    GestureChooser chooser_;
    Gesture gesture_;
    StationPlayer station_;
};
