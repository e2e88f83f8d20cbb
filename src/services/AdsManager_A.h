#pragma once
#include <functional>
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/ServiceEvent.h"
#include "platform/system/NetworkReachability.h"
#include "platform/time/Sequence.h"
#include "services/SdkState.h"

namespace engine {
class AdMediationClient;
}

// A rewarded ad has earned its reward (no arguments).
using ReceiveReward = std::function<void()>;

// The one link to the ad-mediation client. It starts the client when its scene first loads, sets
// up a banner (top centre), an interstitial and a rewarded ad once the client is initialised,
// keeps one interstitial and one rewarded ad loaded (reloading after every show, retrying a failed
// load 2 s of game time later) and shows them when a UI binding asks. One manager lives for the
// whole run: it survives scene loads, and a copy that comes with a reloaded scene destroys itself.
//
// The SDK key and the ad-unit identifiers come from the settings (ServiceSettings); when one of
// them is not of its form, ads are off: one log line names the key, and the operations do nothing.
//
// Every subscription the manager makes is bound to it, so an event that arrives after a manager
// is destroyed (the duplicate's handlers) never reaches it.
class AdsManager_A final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<AdsManager_A>& info);

    std::string currentRw;  // the label of the rewarded ad being shown
    static inline engine::Ref<AdsManager_A> Instance;
    std::string sdkKey;
    SdkState sdkState = SdkState::Integration;
    float RemoteDelayTime = 0.0f;
    float RemoteMinLevel = 0.0f;
    float adsTimer = 0.0f;
    static inline engine::ServiceEvent<> OnReceiveReward;

    // Whether the device has a network; the remote-delay handler is subscribed only then. Tests
    // replace it.
    static inline std::function<engine::NetworkReachability()> reachability = &engine::networkReachability;

    // Starts the ad client and keeps the manager across scene loads.
    void LetsGo();
    void InitializeBannerAds();
    void InitializeAndLoadBanner();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void ShowBanner();
    void HideBanner();
    bool IsIntersitialReady();
    bool IsRewardedAdReady();
    void LoadIntersitial();
    void ShowIntersitial();
    void ShowRewarded(std::string _currentRw);
    // "Fetch": asks the initialised client for "interstitial_timer" and drops the answer.
    void Getir();

    const std::string& interstitialUnit() const { return interstitialAdUnitId; }
    const std::string& rewardedUnit() const { return rewardedAdUnitId; }
    const std::string& bannerUnit() const { return bannerAdUnitId; }
    // A CheckInterstitial sequence is running.
    bool checking() const { return checkSequence; }
    // Ads are on: the settings gave keys of the right form.
    bool adsOn() const { return adsOn_; }

protected:
    void onCreated() override;
    void onFrame() override;

private:
    void LoadInterstitial();
    void LoadRewardedAd();
    void OnInitialised();
    void ReadRemoteDelay();
    engine::Sequence CheckInterstitial();
    void StopCheckSequence();
    engine::AdMediationClient& client();
    void takeSettings();

    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;
    bool checkSequence = false;
    uint64_t checkGeneration_ = 0;
    bool adsOn_ = false;
    static inline bool offReported_ = false;
};
