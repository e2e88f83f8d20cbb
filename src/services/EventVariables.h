#pragma once
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/time/Sequence.h"

// The game's link to its analytics services: when its scene starts it starts the game-analytics,
// app-events and install-attribution clients, and one second of game time later reports a
// progression start and a level start. One operation per reportable moment sends one app event
// and one game-analytics event. While the app-events client reports the game hidden, game time
// stands still (time scale 0).
//
// The attribution developer key and its receiver's name come from the settings
// (ServiceSettings); a key not of its form turns attribution off with one log line.
class EventVariables final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<EventVariables>& info);

    std::string version;

    // The saved key the events report as the level (0 when absent); PrefManager writes it with
    // the saved level.
    static constexpr std::string_view kLevelCount = "LevelCount";

    void LevelStart();
    void LevelComplete();
    void LevelFail();
    static void RWStart(int giftValue);
    static void RWComplete(int giftValue);
    // Reports the seconds waited before an interstitial (`giftValue`).
    static void IntersititalTimer(int giftValue);
    void RemoteValueGA();

    const std::string& remoteValue() const { return valueForXX; }

protected:
    void onStart() override;

private:
    engine::Sequence WaitInitialize();
    static void InitCallback();
    static void OnHideGame(bool shown);

    std::string valueForXX;  // the remote configuration's "VALUE"
    static inline bool attributionOffReported_ = false;
};
