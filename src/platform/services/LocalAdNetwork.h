#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/services/AdMediationClient.h"

namespace engine {

// How the local ad network behaves (settings section "adNetwork"): every path of the ad manager
// can be driven from a settings file, and a given seed plays the same way every time.
struct AdNetworkBehaviour {
    uint64_t seed = 1;
    double initSeconds = 0.3;         // from `initialise` to the initialised event
    double loadSeconds = 1.0;         // from a load request to loaded or load failed
    double fillRate = 1.0;            // share of loads that fill (the rest fail with kNoFill)
    double displayFailureRate = 0.0;  // share of shows that fail to display (kDisplayFailed)
    double rewardedSeconds = 5.0;     // the rewarded ad's countdown before its reward
    std::string rewardLabel = "coins";
    int rewardAmount = 25;
    // The remote variable "interstitial_timer"; none: the service has no such variable.
    std::optional<std::string> interstitialTimer;
};

// An ad network that runs inside the game: loads take `loadSeconds` of real time (it does not
// stop with the game's time scale), fill or fail by a seeded draw, and a shown ad stays on screen
// until the player closes it. Its events are raised in `deliver`, on the main thread at frame
// step 1. A repeated `initialise` (a second manager's) does nothing: the initialised event is
// raised once. What it shows is read by AdScreen, which draws it and feeds the player's taps back
// (`close`, `click`).
class LocalAdNetwork final : public AdMediationClient {
public:
    // Error codes of the load-failed and display-failed events.
    static constexpr int kNotInitialised = -1;
    static constexpr int kNotReady = -2;
    static constexpr int kAnotherAdShowing = -3;
    static constexpr int kDisplayFailed = -4;
    static constexpr int kNoFill = 204;

    enum class AdKind { Interstitial, Rewarded };
    // What is on screen now.
    struct Showing {
        AdKind kind = AdKind::Interstitial;
        std::string unit;
        double seconds = 0.0;        // on screen so far
        bool rewardGranted = false;  // rewarded: the countdown is over
    };

    explicit LocalAdNetwork(AdNetworkBehaviour behaviour);

    void setSdkKey(std::string_view key) override;
    void initialise() override;
    std::string remoteVariable(std::string_view key, std::string_view defaultText) override;
    void createBanner(std::string_view unit, BannerPosition position) override;
    void setBannerBackgroundColour(std::string_view unit, Color colour) override;
    void showBanner(std::string_view unit) override;
    void hideBanner(std::string_view unit) override;
    void loadInterstitial(std::string_view unit) override;
    bool interstitialReady(std::string_view unit) override;
    void showInterstitial(std::string_view unit) override;
    void loadRewarded(std::string_view unit) override;
    bool rewardedReady(std::string_view unit) override;
    void showRewarded(std::string_view unit) override;
    void showMediationDebugger() override;
    void deliver(double unscaledSeconds) override;

    // ---- what a player sees and does (AdScreen) ----
    const std::optional<Showing>& showing() const { return showing_; }
    // Seconds left of a rewarded ad's countdown (0 once granted, or when none is shown).
    double rewardSecondsLeft() const;
    // Whether the shown ad may be closed now: an interstitial at once, a rewarded ad after its
    // countdown.
    bool closable() const;
    // The player closes the shown ad (the hidden event follows at the next delivery).
    void close();
    // The player taps the shown ad itself.
    void click();
    bool bannerShown() const;
    Color bannerColour() const;
    bool debuggerShown() const { return debuggerShown_; }
    void closeDebugger() { debuggerShown_ = false; }
    bool initialisedNow() const { return initialised_; }
    // One line per ad format for the debugger screen ("interstitial: ready"); never an identifier.
    std::vector<std::string> debuggerLines() const;

    // Ads displayed (interstitial and rewarded) and closed so far.
    int adsDisplayed() const { return adsDisplayed_; }
    int adsClosed() const { return adsClosed_; }
    int bannersShown() const { return bannersShown_; }
    int loadRequests() const { return loadRequests_; }

    const AdNetworkBehaviour& behaviour() const { return behaviour_; }

private:
    struct Slot {
        bool loading = false;
        double loadLeft = 0.0;
        bool ready = false;
    };
    struct Banner {
        bool shown = false;
        Color colour{0.0f};
    };
    Slot& slot(AdKind kind, std::string_view unit);
    void load(AdKind kind, std::string_view unit);
    bool ready(AdKind kind, std::string_view unit) const;
    void show(AdKind kind, std::string_view unit);
    bool draw(double chance);
    void later(std::function<void()> event) { pending_.push_back(std::move(event)); }

    AdNetworkBehaviour behaviour_;
    Random random_;
    bool keyGiven_ = false;
    bool initialising_ = false;
    bool initialised_ = false;
    double initLeft_ = 0.0;
    std::map<std::pair<AdKind, std::string>, Slot> slots_;
    std::map<std::string, Banner, std::less<>> banners_;
    std::optional<Showing> showing_;
    bool debuggerShown_ = false;
    std::vector<std::function<void()>> pending_;
    int adsDisplayed_ = 0;
    int adsClosed_ = 0;
    int bannersShown_ = 0;
    int loadRequests_ = 0;
};

}  // namespace engine
