#pragma once
#include <optional>

#include "app/autoplay/TargetReading.h"

namespace engine {
class App;
class Button;
class SceneObject;
}  // namespace engine

// What the built-in player makes of the ads on screen, the way a person does: while an ad (or the
// mediation debugger) covers the game it looks at it for a moment, waits out a rewarded ad's
// countdown, then taps its close control; on a finish panel it takes the rewarded-ad offer once a
// level when an ad is ready. It only reads the screen and the ad client's state.
class AdReader {
public:
    explicit AdReader(engine::App& app) : app_(app) {}

    // A reading while an ad covers the screen; none when no ad is up.
    std::optional<TargetReading> read();
    // The finish panel's "watch an ad" button, when the player takes it now (once a level, with a
    // rewarded ad ready); none otherwise.
    engine::Button* offerToTake(engine::SceneObject& panel);
    void reset();

    // Readings an ad is looked at before its close control is tapped.
    static constexpr int kLookReadings = 30;

private:
    engine::App& app_;
    int lookReadings_ = 0;
    bool offerTaken_ = false;
};
