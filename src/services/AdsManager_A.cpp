/*
 * Connects the ad client's events to a cycle of loading, showing and reloading. Creation reads the
 * settings, settles which manager is `Instance` and starts the client; its initialised event then
 * leads to OnInitialised, which subscribes the format handlers and requests the first ads. From
 * there the handlers keep the cycle going, and the show operations only use what has been loaded.
 * `adsOn_`, set once from the settings, guards the calls to the client, so the settings must be
 * read before LetsGo runs.
 */
#include "services/AdsManager_A.h"

#include <charconv>
#include <cstdint>

#include "platform/core/App.h"
#include "platform/core/SceneObject.h"
#include "platform/services/AdMediationClient.h"
#include "platform/services/ServiceClients.h"
#include "services/ServiceSettings.h"

namespace {

// Game seconds, used both for the delayed reload after a failed load and for the polling step in
// CheckInterstitial.
constexpr double kRetrySeconds = 2.0;

// A whole decimal number in the 32-bit signed range, and nothing else.
std::optional<int32_t> wholeNumber(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a leading minus but no plus sign or space, and it stops at the first
    // character that does not fit. So "45" gives 45, while "45s" and "4.5" stop before the end and
    // give nothing, as does a number too large for 32 bits.
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

void AdsManager_A::Describe(engine::ClassInfo<AdsManager_A>& info) {
    info.field("currentRw", &AdsManager_A::currentRw)
        .enumField("sdkState", &AdsManager_A::sdkState,
                   {{"Integration", SdkState::Integration}, {"Test", SdkState::Test}, {"Release", SdkState::Release}})
        .field("RemoteDelayTime", &AdsManager_A::RemoteDelayTime)
        .field("RemoteMinLevel", &AdsManager_A::RemoteMinLevel)
        .field("adsTimer", &AdsManager_A::adsTimer)
        .operation("LetsGo", &AdsManager_A::LetsGo)
        .operation("InitializeBannerAds", &AdsManager_A::InitializeBannerAds)
        .operation("InitializeAndLoadBanner", &AdsManager_A::InitializeAndLoadBanner)
        .operation("InitializeInterstitialAds", &AdsManager_A::InitializeInterstitialAds)
        .operation("InitializeRewardedAds", &AdsManager_A::InitializeRewardedAds)
        .operation("ShowBanner", &AdsManager_A::ShowBanner)
        .operation("HideBanner", &AdsManager_A::HideBanner)
        .operation("LoadIntersitial", &AdsManager_A::LoadIntersitial)
        .operation("ShowIntersitial", &AdsManager_A::ShowIntersitial)
        .operation("ShowRewarded", &AdsManager_A::ShowRewarded)
        .operation("Getir", &AdsManager_A::Getir)
        // Reached by the failure handlers' delayed calls.
        .operation("LoadInterstitial", &AdsManager_A::LoadInterstitial)
        .operation("LoadRewardedAd", &AdsManager_A::LoadRewardedAd)
        .classFields([] {
            // These are static and belong to no single manager, so they are put back here; a
            // replaced `reachability` returns to the engine's own query.
            AdsManager_A::Instance.reset();
            AdsManager_A::OnReceiveReward.clear();
            AdsManager_A::reachability = &engine::networkReachability;
            AdsManager_A::offReported_ = false;
        });
}

engine::AdMediationClient& AdsManager_A::client() { return app().module<engine::ServiceClients>().ads(); }

void AdsManager_A::takeSettings() {
    const engine::Settings& settings = app().settings();
    sdkKey = settings.text(ServiceSettings::kSdkKey);
    interstitialAdUnitId = settings.text(ServiceSettings::kInterstitialUnit);
    rewardedAdUnitId = settings.text(ServiceSettings::kRewardedUnit);
    bannerAdUnitId = settings.text(ServiceSettings::kBannerUnit);
    const std::string& state = settings.text(ServiceSettings::kSdkState);
    // The scene's value is overwritten only on an exact match. Empty text keeps it silently, and
    // other text keeps it with a warning.
    if (state == "Integration") sdkState = SdkState::Integration;
    if (state == "Test") sdkState = SdkState::Test;
    if (state == "Release") sdkState = SdkState::Release;
    if (!state.empty() && state != "Integration" && state != "Test" && state != "Release")
        app().log().warning("ads: the setting \"" + std::string(ServiceSettings::kSdkState) +
                            "\" is not Integration, Test or Release; the scene's state stays");
    // An empty name means every ads key has the right form. The reported flag is static, so a copy
    // of the manager in a reloaded scene does not log the same line again.
    const std::string bad = ServiceSettings::badAdsKey(settings);
    adsOn_ = bad.empty();
    if (!adsOn_ && !offReported_) {
        offReported_ = true;
        // No settings for ads is a build without them; a value given but not of its form is a fault.
        if (settings.given(bad))
            app().log().warning("ads: the setting \"" + bad + "\" is not of its form; ads are off");
        else
            app().log().info("ads: the settings give no \"" + bad + "\"; ads are off");
    }
}

void AdsManager_A::onCreated() {
    takeSettings();
    // The reference reads as none once the earlier manager is gone, and then this one takes its
    // place. A copy that finds a living manager leaves `Instance` alone, so callers keep reaching
    // the one that has the loaded ads.
    AdsManager_A* surviving = Instance.get();
    if (surviving && surviving != this)
        object().destroy();
    else
        Instance = this;
    LetsGo();
}

void AdsManager_A::LetsGo() {
    // Both values replace whatever the scene gave. 3000 seconds is 50 minutes between
    // interstitials, and it holds unless ReadRemoteDelay puts another number in; the minimum level
    // of 0 has no remote source.
    RemoteDelayTime = 3000.0f;
    RemoteMinLevel = 0.0f;
    object().keepAcrossSceneLoads();
    app().log().trace(engine::LogLevel::Info, "AdsManager_A is ready.");
    if (!adsOn_) return;  // no key of its form: the client is never started
    engine::AdMediationEvents& events = client().events();
    const engine::Ref<engine::Component> self(this);
    // The handlers are subscribed before initialise() so that they are in place whenever the event
    // comes. The network is checked once, here: a connection that appears later does not add the
    // remote-delay handler.
    events.initialised.subscribe([this](const engine::AdConfiguration&) { OnInitialised(); }, self);
    if (reachability() != engine::NetworkReachability::None)
        events.initialised.subscribe([this](const engine::AdConfiguration&) { ReadRemoteDelay(); }, self);
    client().setSdkKey(sdkKey);
    client().initialise();
}

void AdsManager_A::OnInitialised() {
    // In this state no format handlers are subscribed and no first ads are requested.
    // ReadRemoteDelay has its own subscription, so the remote delay is still read.
    if (sdkState == SdkState::Integration) return;
    InitializeRewardedAds();
    InitializeInterstitialAds();
    InitializeBannerAds();
    if (sdkState == SdkState::Test) client().showMediationDebugger();
}

void AdsManager_A::ReadRemoteDelay() {
    const std::string text = client().remoteVariable("interstitial_timer", "0");
    // The fallback "0" is itself a whole number, so it replaces 3000 with 0 and the pacing no
    // longer waits. Text that does not parse leaves the delay as it was.
    if (std::optional<int32_t> value = wholeNumber(text)) RemoteDelayTime = static_cast<float>(*value);
}

// Only subscribes: the request is made when an initialised event arrives after this call, not
// during it.
void AdsManager_A::Getir() {
    if (!adsOn_ || reachability() == engine::NetworkReachability::None) return;
    client().events().initialised.subscribe(
        [this](const engine::AdConfiguration&) { (void)client().remoteVariable("interstitial_timer", "0"); },
        engine::Ref<engine::Component>(this));
}

void AdsManager_A::InitializeBannerAds() {
    if (!adsOn_) return;
    // Creating the banner does not show it; that is left to ShowBanner. The background colour has
    // alpha 0, so it is transparent.
    client().createBanner(bannerAdUnitId, engine::BannerPosition::TopCentre);
    client().setBannerBackgroundColour(bannerAdUnitId, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

void AdsManager_A::InitializeAndLoadBanner() { InitializeBannerAds(); }

// Handlers come before the first load, so that a failure of that load already gets its retry. Each
// call subscribes a further set, so one call per manager is enough.
void AdsManager_A::InitializeInterstitialAds() {
    if (!adsOn_) return;
    engine::AdMediationEvents& events = client().events();
    const engine::Ref<engine::Component> self(this);
    events.interstitialLoaded.subscribe([](const std::string&) {}, self);
    // A failed load waits before trying again, so that a lost connection does not cause a tight
    // loop of requests. The call goes by name and must match the operation registered in Describe.
    events.interstitialLoadFailed.subscribe(
        [this](const std::string&, int) { callLater("LoadInterstitial", kRetrySeconds); }, self);
    events.interstitialDisplayFailed.subscribe([this](const std::string&, int) { LoadInterstitial(); }, self);
    events.interstitialDisplayed.subscribe([](const std::string&) {}, self);
    events.interstitialHidden.subscribe([this](const std::string&) { LoadInterstitial(); }, self);
    LoadInterstitial();
}

void AdsManager_A::InitializeRewardedAds() {
    if (!adsOn_) return;
    engine::AdMediationEvents& events = client().events();
    const engine::Ref<engine::Component> self(this);
    events.rewardedLoaded.subscribe([](const std::string&) {}, self);
    events.rewardedLoadFailed.subscribe([this](const std::string&, int) { callLater("LoadRewardedAd", kRetrySeconds); },
                                        self);
    events.rewardedDisplayFailed.subscribe([this](const std::string&, int) { LoadRewardedAd(); }, self);
    // The next ad is requested while this one is on screen, and the label is cleared at the same
    // moment, so code that runs later in the ad, such as a reward handler, finds `currentRw`
    // empty.
    events.rewardedDisplayed.subscribe(
        [this](const std::string&) {
            LoadRewardedAd();
            currentRw.clear();
        },
        self);
    events.rewardedClicked.subscribe([](const std::string&) {}, self);
    events.rewardedHidden.subscribe([this](const std::string&) { LoadRewardedAd(); }, self);
    events.rewardedReceivedReward.subscribe(
        [](const std::string&, const engine::AdReward&) {
            // The client's reward details are dropped; each subscriber decides what to grant, as
            // CoinReward does with its own `amount`.
            if (OnReceiveReward.subscriberCount() > 0) OnReceiveReward.raise();
        },
        self);
    LoadRewardedAd();
}

void AdsManager_A::ShowBanner() {
    if (adsOn_) client().showBanner(bannerAdUnitId);
}

void AdsManager_A::HideBanner() {
    if (adsOn_) client().hideBanner(bannerAdUnitId);
}

bool AdsManager_A::IsIntersitialReady() { return adsOn_ && client().interstitialReady(interstitialAdUnitId); }

bool AdsManager_A::IsRewardedAdReady() { return adsOn_ && client().rewardedReady(rewardedAdUnitId); }

void AdsManager_A::LoadIntersitial() {
    if (adsOn_) client().loadInterstitial(interstitialAdUnitId);
}

void AdsManager_A::LoadInterstitial() {
    if (adsOn_) client().loadInterstitial(interstitialAdUnitId);
}

void AdsManager_A::LoadRewardedAd() {
    if (adsOn_) client().loadRewarded(rewardedAdUnitId);
}

// Raising the generation makes an ended sequence stale. If sequence 1 is stopped, the counter goes
// to 2 and the next sequence takes 3, so the first could not clear the flag that now belongs to
// the third.
void AdsManager_A::StopCheckSequence() {
    if (!checkSequence) return;
    stopSequences();  // CheckInterstitial is the manager's only timed sequence
    checkSequence = false;
    ++checkGeneration_;
}

// When no ad is ready this call shows nothing, and nothing is shown later on its behalf: the
// sequence only loads until an ad is ready, and another call must show it. A new call first ends
// the polling of the previous one.
void AdsManager_A::ShowIntersitial() {
    if (!adsOn_) return;
    StopCheckSequence();
    if (IsIntersitialReady()) {
        client().showInterstitial(interstitialAdUnitId);
        return;
    }
    app().log().trace(engine::LogLevel::Info, "Interstitial is not ready.");
    checkSequence = true;
    startSequence(CheckInterstitial());
}

engine::Sequence AdsManager_A::CheckInterstitial() {
    const uint64_t generation = ++checkGeneration_;
    // There is no limit on the tries; the loop ends when an ad is ready or StopCheckSequence stops
    // it. The wait comes before the test, so it runs for at least 2 seconds.
    while (true) {
        client().loadInterstitial(interstitialAdUnitId);
        co_await engine::seconds(kRetrySeconds);
        if (IsIntersitialReady()) break;
    }
    if (generation == checkGeneration_) checkSequence = false;
}

// The label is stored even when ads are off or no ad is ready. Unlike ShowIntersitial, a missing
// ad leads to a single load request and no polling.
void AdsManager_A::ShowRewarded(std::string _currentRw) {
    currentRw = std::move(_currentRw);
    if (!adsOn_) return;
    if (IsRewardedAdReady()) {
        client().showRewarded(rewardedAdUnitId);
        return;
    }
    app().log().trace(engine::LogLevel::Info, "Rewarded is not ready.");
    client().loadRewarded(rewardedAdUnitId);
}

// Counts up whether or not ads are on and is never reset here; the pacing in AdsButtons sets it
// back.
void AdsManager_A::onFrame() { adsTimer += static_cast<float>(app().time().deltaTime()); }
