/*
 * Drives the local ad network through simulated time and compares the events it raises with the
 * expected order. Each test sets a behaviour, requests loads and shows, and steps the network
 * frame by frame, since delays and countdowns advance only through deliver. Most tests start from
 * a network that is already initialised and attach a journal afterwards, so the journal holds just
 * the events of the ad under test.
 */
#include "platform/services/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::LocalAdNetwork;

constexpr double kFrame = 1.0 / 60.0;

// Writes down every event the network raises, in order.
struct Journal {
    // The handlers capture this journal's address, so it must stay in place for as long as the
    // network delivers events.
    explicit Journal(LocalAdNetwork& network) {
        engine::AdMediationEvents& e = network.events();
        e.initialised.subscribe([this](const engine::AdConfiguration&) { lines.push_back("initialised"); });
        e.interstitialLoaded.subscribe([this](const std::string&) { lines.push_back("interstitial loaded"); });
        e.interstitialLoadFailed.subscribe([this](const std::string&, int code) {
            lines.push_back("interstitial load failed " + std::to_string(code));
        });
        e.interstitialDisplayFailed.subscribe([this](const std::string&, int code) {
            lines.push_back("interstitial display failed " + std::to_string(code));
        });
        e.interstitialDisplayed.subscribe([this](const std::string&) { lines.push_back("interstitial displayed"); });
        e.interstitialHidden.subscribe([this](const std::string&) { lines.push_back("interstitial hidden"); });
        e.rewardedLoaded.subscribe([this](const std::string&) { lines.push_back("rewarded loaded"); });
        e.rewardedDisplayed.subscribe([this](const std::string&) { lines.push_back("rewarded displayed"); });
        e.rewardedClicked.subscribe([this](const std::string&) { lines.push_back("rewarded clicked"); });
        e.rewardedHidden.subscribe([this](const std::string&) { lines.push_back("rewarded hidden"); });
        // The label and amount go into the line, so a reward of 25 coins reads "reward coins 25".
        e.rewardedReceivedReward.subscribe([this](const std::string&, const engine::AdReward& reward) {
            lines.push_back("reward " + reward.label + " " + std::to_string(reward.amount));
        });
    }
    std::vector<std::string> lines;
};

// Steps whole frames, rounded to the nearest: 0.25 s is 15 frames and 1.1 s is 66. Plain
// truncation could lose a frame when the quotient lands just under a whole number.
void run(LocalAdNetwork& network, double seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) network.deliver(kFrame);
}

// The second run here lets initialisation finish before the caller subscribes, so "initialised"
// does not show up in journals attached to the returned network.
LocalAdNetwork started(engine::AdNetworkBehaviour behaviour = {}) {
    LocalAdNetwork network(std::move(behaviour));
    network.setSdkKey("key");
    network.initialise();
    run(network, 1.0);
    return network;
}

TEST(LocalAdNetwork, InitialisesOnceAfterItsDelayAndOnlyWithAKey) {
    LocalAdNetwork keyless({});
    Journal none(keyless);
    keyless.initialise();
    // Two seconds is well past the time in which the network with a key reports itself
    // initialised, so silence here comes from the absent key and not from the delay.
    run(keyless, 2.0);
    EXPECT_TRUE(none.lines.empty());

    LocalAdNetwork network({});
    Journal journal(network);
    network.setSdkKey("key");
    network.initialise();
    // 15 frames are too few for the delay. The repeated request comes after 21 frames, and the
    // journal must still hold a single "initialised" a second later.
    run(network, 0.25);
    EXPECT_TRUE(journal.lines.empty());
    run(network, 0.1);
    network.initialise();  // a second manager's request
    run(network, 1.0);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"initialised"});
}

TEST(LocalAdNetwork, AnInterstitialLoadsShowsAndClosesAsThePlayerDoes) {
    LocalAdNetwork network = started();
    Journal journal(network);
    network.loadInterstitial("i");
    // The load must still be pending after 54 frames and done after 66, which brackets its delay
    // without fixing the exact frame.
    run(network, 0.9);
    EXPECT_FALSE(network.interstitialReady("i"));
    run(network, 0.2);
    EXPECT_TRUE(network.interstitialReady("i"));
    network.showInterstitial("i");
    // Showing uses up the loaded ad at once, before another frame is delivered; a further show
    // needs a new load.
    EXPECT_FALSE(network.interstitialReady("i"));
    ASSERT_TRUE(network.showing());
    EXPECT_TRUE(network.closable());
    network.close();
    // One more frame passes before the journal is read, so events that wait for the next deliver
    // are in it.
    run(network, kFrame);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"interstitial loaded", "interstitial displayed", "interstitial hidden"}));
    EXPECT_EQ(network.adsDisplayed(), 1);
    EXPECT_EQ(network.adsClosed(), 1);
}

TEST(LocalAdNetwork, ARewardedAdGrantsItsRewardAfterItsCountdownThenMayBeClosed) {
    engine::AdNetworkBehaviour b;
    b.rewardedSeconds = 3.0;
    LocalAdNetwork network = started(b);
    Journal journal(network);
    network.loadRewarded("r");
    run(network, 1.1);
    network.showRewarded("r");
    run(network, 1.0);
    network.click();
    network.close();  // too early: stays
    EXPECT_TRUE(network.showing());
    // One of the three seconds has passed. The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(network.rewardSecondsLeft(), 2.0, 0.05);
    // Together with the first second this makes 183 frames, three more than the 180 of the
    // countdown, so rounding cannot leave it unfinished.
    run(network, 2.05);
    EXPECT_TRUE(network.closable());
    network.close();
    run(network, kFrame);
    // The click does not end the ad, the early close leaves no line, and the reward comes before
    // the ad is hidden.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"rewarded loaded", "rewarded displayed", "rewarded clicked",
                                                       "reward coins 25", "rewarded hidden"}));
}

TEST(LocalAdNetwork, FailuresComeFromTheSettingsAndShowsWithoutAnAdFail) {
    struct Case {
        double fillRate;
        double displayFailureRate;
        std::vector<std::string> lines;
    };
    // With a fill rate of 0 the load fails and the show then finds no ad, giving -2. With both
    // rates at 1 the ad loads but its display fails, giving -4.
    const Case cases[] = {
        {0.0, 0.0, {"interstitial load failed 204", "interstitial display failed -2"}},
        {1.0, 1.0, {"interstitial loaded", "interstitial display failed -4"}},
    };
    for (const Case& c : cases) {
        engine::AdNetworkBehaviour b;
        b.fillRate = c.fillRate;
        b.displayFailureRate = c.displayFailureRate;
        LocalAdNetwork network = started(b);
        Journal journal(network);
        network.loadInterstitial("i");
        run(network, 1.1);
        network.showInterstitial("i");
        run(network, kFrame);
        EXPECT_EQ(journal.lines, c.lines);
        EXPECT_FALSE(network.showing());
    }
}

// The same seed fills the same loads.
TEST(LocalAdNetwork, ASeedPlaysTheSameWayEveryTime) {
    // Plays 32 loads with a fill rate of one half and returns one character for each: F for a
    // filled load, - for a failed one.
    auto fills = [](uint64_t seed) {
        engine::AdNetworkBehaviour b;
        b.seed = seed;
        b.fillRate = 0.5;
        LocalAdNetwork network = started(b);
        std::string pattern;
        network.events().interstitialLoaded.subscribe([&](const std::string&) { pattern += 'F'; });
        network.events().interstitialLoadFailed.subscribe([&](const std::string&, int) { pattern += '-'; });
        for (int i = 0; i < 32; ++i) {
            network.loadInterstitial("i");
            run(network, 1.1);
            // A filled ad is shown and closed so that the next load starts with none held.
            if (network.interstitialReady("i")) {
                network.showInterstitial("i");
                network.close();
            }
        }
        return pattern;
    };
    EXPECT_EQ(fills(7), fills(7));
    EXPECT_NE(fills(7), fills(8));
    // Both outcomes must occur, or equal patterns would prove nothing about the seed: a network
    // that filled every load would also repeat itself.
    EXPECT_NE(fills(7).find('F'), std::string::npos);
    EXPECT_NE(fills(7).find('-'), std::string::npos);
}

TEST(LocalAdNetwork, TheRemoteTimerIsASetting) {
    engine::AdNetworkBehaviour b;
    EXPECT_EQ(LocalAdNetwork(b).remoteVariable("interstitial_timer", "0"), "0");
    b.interstitialTimer = "15";
    EXPECT_EQ(LocalAdNetwork(b).remoteVariable("interstitial_timer", "0"), "15");
    // A name the network has no setting for gives back the caller's fallback.
    EXPECT_EQ(LocalAdNetwork(b).remoteVariable("other", "d"), "d");
}

}  // namespace
