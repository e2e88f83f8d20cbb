#pragma once
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

// What a scene's controls bind to for ads. The ad manager outlives the scenes and its copy in a
// reloaded scene destroys itself, so a scene's buttons cannot target it directly: these operations
// reach the surviving manager (`AdsManager_A::Instance`) and do nothing while there is none.
//
// `LevelBreak` is the interstitial pacing of the finish panels' NEXT buttons: an interstitial is
// shown when the level just finished (the saved level at the press) is an odd one, so every second
// level ends with one, and at least `RemoteDelayTime` seconds of game time have passed since the
// manager started or since the last interstitial it asked for (`adsTimer`, reset then), and the
// level is at least `RemoteMinLevel`. It reports the seconds waited with
// `EventVariables::IntersititalTimer`.
//
// With `bannerWhileActive` the banner is shown while this component's object is active (a finish
// panel: the banner at the top does not cover play there) and hidden when it goes.
class AdsButtons final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<AdsButtons>& info);

    bool bannerWhileActive = false;

    static constexpr int kLevelsPerBreak = 2;

    void ShowBanner();
    void HideBanner();
    void ShowIntersitial();
    void LoadIntersitial();
    void ShowRewarded(std::string label);
    void LevelBreak();
    // Whether a LevelBreak now would show an interstitial (the pacing rule alone).
    static bool breakDue(int finishedLevel, float adsTimer, float remoteDelayTime, float remoteMinLevel);

protected:
    void onEnabled() override;
    void onDisabled() override;
};
