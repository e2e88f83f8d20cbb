#pragma once
#include <vector>

#include "platform/services/AppEventsClient.h"

namespace engine {

class EventRecorder;

// The social-network app-events client of this build: every call is recorded (client
// "appevents"). Initialising completes at the next frame's step 1, where the init-complete
// callback runs; with `appEvents.initFails` it completes without being initialised, so the
// failure path can be played. The game being shown or hidden reaches the hide-game callback at
// the next frame's step 1 (recorded as "hideGame").
class LocalAppEvents final : public AppEventsClient {
public:
    LocalAppEvents(EventRecorder& recorder, bool initFails) : recorder_(recorder), initFails_(initFails) {}

    bool initialised() override;
    void initialise(InitCompleteCallback onInitComplete, HideGameCallback onHideGame) override;
    void activateApp() override;
    void logAppEvent(std::string_view name, std::optional<float> valueToSum,
                     const AppEventParameters& parameters) override;
    void gameShownChanged(bool shown) override;
    void deliver() override;

    static constexpr std::string_view kClient = "appevents";

private:
    EventRecorder& recorder_;
    bool initFails_;
    bool initialised_ = false;
    bool initPending_ = false;
    InitCompleteCallback onInitComplete_;
    HideGameCallback onHideGame_;
    std::vector<bool> shownChanges_;
    bool shown_ = true;
};

}  // namespace engine
