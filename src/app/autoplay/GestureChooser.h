#pragma once
#include <string>

#include "app/autoplay/Gesture.h"
#include "app/autoplay/TargetReading.h"

namespace engine {
class Screen;
}

// Picks the next gesture for a reading. It counts the gestures made in a row at the same targets
// (the same stage with the same number left), so that another try rubs a little off-centre or
// moves to the next target, as a person tries again where a stroke did not take.
class GestureChooser {
public:
    // The gesture for `reading` on `screen`; empty when the reading says to wait.
    Gesture choose(const TargetReading& reading, const engine::Screen& screen);
    void reset();

private:
    int attempt_ = 0;
    std::string lastStage_;
    int lastTargetsLeft_ = -1;
};
