/*
 * Replaces the ad network in tests by appending requests as text to one list, so a test can check
 * their order as well as their number. A test sets the two readiness flags and the optional remote
 * text before the code under test asks for them. Readiness queries and time steps leave no entry,
 * so polling cannot disturb the list.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/services/AdMediationClient.h"

namespace pawmend::testing {

// An ad-mediation client that only writes down what it is asked ("loadInterstitial"), answers
// "ready" as the test says, and raises nothing by itself: the test raises the events.
class FakeAdClient final : public engine::AdMediationClient {
public:
    // Only whether the key was empty is written down, so the key itself cannot turn up in a
    // failure message.
    void setSdkKey(std::string_view key) override { calls.push_back(key.empty() ? "setSdkKey(empty)" : "setSdkKey"); }
    void initialise() override { calls.push_back("initialise"); }
    std::string remoteVariable(std::string_view key, std::string_view defaultText) override {
        // The key is part of the entry, so counting these calls needs the full text, name and key.
        calls.push_back("remoteVariable " + std::string(key));
        // An unset remote gives the caller's default; a remote set to empty text is returned as it
        // is.
        return remote ? *remote : std::string(defaultText);
    }
    void createBanner(std::string_view, engine::BannerPosition) override { calls.push_back("createBanner"); }
    void setBannerBackgroundColour(std::string_view, engine::Color colour) override {
        calls.push_back("setBannerBackgroundColour");
        bannerColour = colour;
    }
    void showBanner(std::string_view) override { calls.push_back("showBanner"); }
    void hideBanner(std::string_view) override { calls.push_back("hideBanner"); }
    void loadInterstitial(std::string_view) override { calls.push_back("loadInterstitial"); }
    bool interstitialReady(std::string_view) override { return interstitialIsReady; }
    void showInterstitial(std::string_view) override { calls.push_back("showInterstitial"); }
    void loadRewarded(std::string_view) override { calls.push_back("loadRewarded"); }
    bool rewardedReady(std::string_view) override { return rewardedIsReady; }
    void showRewarded(std::string_view) override { calls.push_back("showRewarded"); }
    void showMediationDebugger() override { calls.push_back("showMediationDebugger"); }
    void deliver(double) override {}

    // Compares whole entries: "setSdkKey" does not count a "setSdkKey(empty)".
    int count(std::string_view call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    std::vector<std::string> calls;
    std::optional<std::string> remote;
    bool interstitialIsReady = false;
    bool rewardedIsReady = false;
    engine::Color bannerColour{1.0f};
};

}  // namespace pawmend::testing
