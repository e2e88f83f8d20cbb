#pragma once
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/services/ServiceEvent.h"

namespace engine {

// What a rewarded ad grants: a label and an amount, as the ad network configures them.
struct AdReward {
    std::string label;
    int amount = 0;
};

// The configuration an initialised client reports (nothing the game reads yet).
struct AdConfiguration {};

enum class BannerPosition { TopCentre };

// The events of an ad-mediation client, each addressed by ad-unit identifier where it has one.
// They are raised on the main thread, at frame step 1 (ServiceClients::onFrame).
struct AdMediationEvents {
    ServiceEvent<const AdConfiguration&> initialised;

    ServiceEvent<const std::string&> interstitialLoaded;
    ServiceEvent<const std::string&, int> interstitialLoadFailed;     // unit, error code
    ServiceEvent<const std::string&, int> interstitialDisplayFailed;  // unit, error code
    ServiceEvent<const std::string&> interstitialDisplayed;
    ServiceEvent<const std::string&> interstitialHidden;

    ServiceEvent<const std::string&> rewardedLoaded;
    ServiceEvent<const std::string&, int> rewardedLoadFailed;
    ServiceEvent<const std::string&, int> rewardedDisplayFailed;
    ServiceEvent<const std::string&> rewardedDisplayed;
    ServiceEvent<const std::string&> rewardedClicked;
    ServiceEvent<const std::string&> rewardedHidden;
    ServiceEvent<const std::string&, const AdReward&> rewardedReceivedReward;
};

// An ad-mediation service client: the operations the ad manager uses, no more. Calls return at
// once; what follows (a load finishing, a player closing an ad) arrives later as an event.
class AdMediationClient {
public:
    virtual ~AdMediationClient() = default;

    virtual void setSdkKey(std::string_view key) = 0;
    virtual void initialise() = 0;
    // The service's remote variable `key`, or `defaultText` when it has none.
    virtual std::string remoteVariable(std::string_view key, std::string_view defaultText) = 0;

    virtual void createBanner(std::string_view unit, BannerPosition position) = 0;
    virtual void setBannerBackgroundColour(std::string_view unit, Color colour) = 0;
    virtual void showBanner(std::string_view unit) = 0;
    virtual void hideBanner(std::string_view unit) = 0;

    virtual void loadInterstitial(std::string_view unit) = 0;
    virtual bool interstitialReady(std::string_view unit) = 0;
    virtual void showInterstitial(std::string_view unit) = 0;

    virtual void loadRewarded(std::string_view unit) = 0;
    virtual bool rewardedReady(std::string_view unit) = 0;
    virtual void showRewarded(std::string_view unit) = 0;

    virtual void showMediationDebugger() = 0;

    AdMediationEvents& events() { return events_; }

    // Hands the game what happened since the last frame (events raised here). `unscaledSeconds`
    // is the real time that passed: an ad network does not stop with the game's time scale.
    virtual void deliver(double unscaledSeconds) = 0;

private:
    AdMediationEvents events_;
};

}  // namespace engine
