/*
 * Checks how AdsManager_A answers client events and its own operations, using a fake client that
 * records each call made on it. A test makes a manager, which starts the client at once, then
 * raises the client's events by hand and compares the recorded calls. Retries and the repeated
 * interstitial check run on game time, so tests step the clock to just before and just after each
 * 2 s mark. The instance, the reward event and the reachability hook belong to the class and not
 * to an object, so they are reset for each case.
 */
#include "platform/time/Time.h"
#include "services/AdsManager_A.h"

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "services/FakeAdClient.h"
#include "services/ServicesFixture.h"

namespace {

using pawmend::testing::FakeAdClient;
using Strings = std::vector<std::string>;

class AdsManagerTest : public pawmend::testing::ServicesTest {
protected:
    AdsManagerTest() { freshCase(); }

    // A new client and the class-level fields as at start, for one case of a table.
    void freshCase() {
        // The reset comes first so that it cannot undo the reachability hook set below. The ads
        // pointer is taken anew each time, because setAds replaces the client that the old one
        // pointed to.
        app.classes().resetClassFields();
        auto fake = std::make_unique<FakeAdClient>();
        ads = fake.get();
        clients().setAds(std::move(fake));
        // The hook reads the member at each call, so a test can change network after the set-up.
        AdsManager_A::reachability = [this] { return network; };
    }

    // A manager on a new object, with the settings for `state` (and keys of the right form).
    AdsManager_A& makeManager(const std::string& state = "Release", const std::string& name = "Ads") {
        // The settings must be written before the component is added, because adding it already
        // passes the key to the client and starts it.
        useSettings(pawmend::testing::validServiceSettings(", \"sdkState\": \"" + state + "\""));
        return *app.createObject(name).addComponent<AdsManager_A>();
    }
    // A manager past its set-up, with the list cleared so that a test counts just the calls it
    // causes. In Release the set-up has already requested one ad of each format, and those
    // requests are no longer in the list.
    AdsManager_A& initialisedManager(const std::string& state = "Release") {
        AdsManager_A& manager = makeManager(state);
        ads->events().initialised.raise({});
        ads->calls.clear();
        return manager;
    }

    FakeAdClient* ads = nullptr;
    engine::NetworkReachability network = engine::NetworkReachability::LocalNetwork;
};

TEST_F(AdsManagerTest, StartsTheClientWithTheKeyAndSetsUpTheFormatsByState) {
    struct Case {
        std::string state;
        Strings afterInitialised;
    };
    // The lists are compared whole, so order counts as well. Integration just reads the remote
    // delay; Test does what Release does and also opens the mediation debugger before that read.
    const Case cases[] = {
        {"Integration", {"remoteVariable interstitial_timer"}},
        {"Test",
         {"loadRewarded", "loadInterstitial", "createBanner", "setBannerBackgroundColour", "showMediationDebugger",
          "remoteVariable interstitial_timer"}},
        {"Release",
         {"loadRewarded", "loadInterstitial", "createBanner", "setBannerBackgroundColour",
          "remoteVariable interstitial_timer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        freshCase();
        AdsManager_A& manager = makeManager(c.state, "Ads" + c.state);
        EXPECT_EQ(ads->calls, (Strings{"setSdkKey", "initialise"}));
        EXPECT_EQ(AdsManager_A::Instance.get(), &manager);
        EXPECT_TRUE(manager.object().keptAcrossSceneLoads());
        // The default delay holds until the client reports that it is initialised.
        EXPECT_FLOAT_EQ(manager.RemoteDelayTime, 3000.0f);
        EXPECT_TRUE(logs.contains("AdsManager_A is ready."));
        ads->calls.clear();
        ads->events().initialised.raise({});
        EXPECT_EQ(ads->calls, c.afterInitialised);
        // Integration never sets the banner colour, so the fake keeps its starting value of 1; the
        // other states set 0.
        EXPECT_EQ(ads->bannerColour, engine::Color(c.state == "Integration" ? 1.0f : 0.0f));
        // The old manager is removed before the next round makes its own, so that just one of them
        // answers the new client.
        manager.object().destroy();
        frames(1);
    }
}

TEST_F(AdsManagerTest, TheRemoteDelayIsAWholeDecimalNumberInTheSignedRange) {
    struct Case {
        std::optional<std::string> remote;
        float delay;
    };
    // The whole text must be a number: a leading space, a plus sign or a fraction falls back to
    // 3000, and so does 2147483648, one above the largest signed 32-bit value. A minus sign is
    // accepted. An absent variable differs from an unreadable one, since the default "0" is then
    // parsed and gives a delay of 0.
    const Case cases[] = {{"45", 45.0f},           {"-5", -5.0f},    {"0", 0.0f},         {"2147483647", 2147483647.0f},
                          {"2147483648", 3000.0f}, {"abc", 3000.0f}, {"", 3000.0f},       {" 7", 3000.0f},
                          {"7.5", 3000.0f},        {"+7", 3000.0f},  {std::nullopt, 0.0f}};  // absent: the default "0"
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote.value_or("(none)"));
        freshCase();
        ads->remote = c.remote;
        AdsManager_A& manager = makeManager("Integration", "Ads" + c.remote.value_or("none"));
        ads->events().initialised.raise({});
        EXPECT_FLOAT_EQ(manager.RemoteDelayTime, c.delay);
        manager.object().destroy();
        frames(1);
    }
}

TEST_F(AdsManagerTest, WithoutANetworkTheRemoteDelayStays) {
    network = engine::NetworkReachability::None;
    ads->remote = "45";
    AdsManager_A& manager = makeManager("Integration");
    // Neither the direct call nor the one made on initialised may ask the client while there is no
    // network, hence the count of 0 below.
    manager.Getir();
    ads->events().initialised.raise({});
    EXPECT_FLOAT_EQ(manager.RemoteDelayTime, 3000.0f);
    EXPECT_EQ(ads->count("remoteVariable interstitial_timer"), 0);
}

TEST_F(AdsManagerTest, GetirReadsTheRemoteVariableAgainAndDiscardsIt) {
    ads->remote = "45";
    AdsManager_A& manager = makeManager("Integration");
    // This is the first read and its result is dropped; the initialised event causes the second,
    // which sets the delay to 45.
    manager.Getir();
    ads->events().initialised.raise({});
    EXPECT_EQ(ads->count("remoteVariable interstitial_timer"), 2);
    EXPECT_FLOAT_EQ(manager.RemoteDelayTime, 45.0f);
}

// A failed load is retried 2 s of game time later, without limit; while the time scale is 0 the
// retry waits.
TEST_F(AdsManagerTest, AFailedLoadIsRetriedTwoSecondsOfGameTimeLater) {
    struct Case {
        const char* format;
        const char* load;
    };
    // Both formats go through the same steps; each round gets a new client and manager, so the
    // counts start from 0.
    for (const Case c : {Case{"interstitial", "loadInterstitial"}, Case{"rewarded", "loadRewarded"}}) {
        SCOPED_TRACE(c.format);
        freshCase();
        AdsManager_A& manager = initialisedManager();
        auto fail = [&] {
            if (std::string(c.format) == "interstitial")
                ads->events().interstitialLoadFailed.raise("u", 204);
            else
                ads->events().rewardedLoadFailed.raise("u", 204);
        };
        fail();
        // 1.9 s is just short of the retry and the further 0.15 s takes it to 2.05 s, just past
        // it.
        runFor(1.9);
        EXPECT_EQ(ads->count(c.load), 0);
        runFor(0.15);
        EXPECT_EQ(ads->count(c.load), 1);
        fail();
        // With the time scale at 0, frames still run for 10 s but game time does not advance, so
        // the pending retry neither fires nor is lost. It fires 2 s of game time after the scale
        // returns to 1.
        app.time().setTimeScale(0.0);
        runFor(10.0);
        EXPECT_EQ(ads->count(c.load), 1) << "no retry while game time stands still";
        app.time().setTimeScale(1.0);
        runFor(2.05);
        EXPECT_EQ(ads->count(c.load), 2);
        ads->calls.clear();
        manager.object().destroy();
        frames(1);
    }
}

TEST_F(AdsManagerTest, AFailedDisplayAndAClosedAdReloadAtOnce) {
    initialisedManager();
    ads->events().interstitialDisplayFailed.raise("u", -4);
    ads->events().interstitialHidden.raise("u");
    ads->events().interstitialLoaded.raise("u");
    ads->events().interstitialDisplayed.raise("u");
    // One load comes from the failed display and one from the closed ad; the loaded and displayed
    // events ask for nothing.
    EXPECT_EQ(ads->calls, (Strings{"loadInterstitial", "loadInterstitial"}));
    ads->calls.clear();
    ads->events().rewardedDisplayFailed.raise("u", -4);
    ads->events().rewardedLoaded.raise("u");
    ads->events().rewardedClicked.raise("u");
    // Just the failed display asks for a load here; loaded and clicked do not.
    EXPECT_EQ(ads->calls, (Strings{"loadRewarded"}));
}

TEST_F(AdsManagerTest, AShownRewardedAdRequestsTwoReloadsAndClearsItsLabelWhenDisplayed) {
    AdsManager_A& manager = initialisedManager();
    ads->rewardedIsReady = true;
    manager.ShowRewarded("coins");
    EXPECT_EQ(manager.currentRw, "coins");
    EXPECT_EQ(ads->calls, (Strings{"showRewarded"}));
    // The starting text tells a subscriber that was never called from one that was called after
    // the label had been cleared.
    std::string labelWhenRewarded = "(not told)";
    // The label is read at the moment of the reward, because a check after all the events could
    // not show which of them cleared it.
    AdsManager_A::OnReceiveReward.subscribe([&] { labelWhenRewarded = manager.currentRw; });
    ads->events().rewardedDisplayed.raise("u");
    ads->events().rewardedReceivedReward.raise("u", engine::AdReward{"coins", 25});
    ads->events().rewardedHidden.raise("u");
    // Showing the ad requested no load, so both requests come from the three events raised after
    // it.
    EXPECT_EQ(ads->count("loadRewarded"), 2);
    EXPECT_EQ(labelWhenRewarded, "") << "the displayed event clears the label before the reward";
}

TEST_F(AdsManagerTest, ARewardReachesEachLiveSubscriberOnce) {
    initialisedManager();
    ads->events().rewardedReceivedReward.raise("u", engine::AdReward{"coins", 25});  // nobody listens: nothing happens
    int first = 0, second = 0, gone = 0;
    AdsManager_A::OnReceiveReward.subscribe([&] { ++first; });
    const auto id = AdsManager_A::OnReceiveReward.subscribe([&] { ++second; });
    engine::SceneObject& panel = app.createObject("Panel");
    engine::Component& owner = *panel.addComponent<engine::UiElement>();
    // The third subscription names a component as its owner, which ties its life to that
    // component; the first two have no owner and stay until they are unsubscribed.
    AdsManager_A::OnReceiveReward.subscribe([&] { ++gone; }, engine::Ref<engine::Component>(owner));
    panel.destroy();
    // The destroyed panel is gone after this frame, and its subscription must be dead before the
    // reward is raised.
    frames(1);
    ads->events().rewardedReceivedReward.raise("u", engine::AdReward{"coins", 25});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(gone, 0) << "a destroyed subscriber is never told";
    AdsManager_A::OnReceiveReward.unsubscribe(id);
    ads->events().rewardedReceivedReward.raise("u", engine::AdReward{"coins", 25});
    // After one unsubscribe the first subscriber counts on to 2 while the second stays at 1, so
    // removing one leaves the other in place.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsManagerTest, ShowWithNothingReadyLogsAndLoads) {
    AdsManager_A& manager = makeManager("Integration");
    // Drops the key and start calls made when the manager was added, so the list below holds the
    // show's own request.
    ads->calls.clear();
    manager.ShowRewarded("coins");
    EXPECT_EQ(ads->calls, (Strings{"loadRewarded"}));
    EXPECT_EQ(logs.count(engine::LogLevel::Info, "Rewarded is not ready."), 1u);
}

// Integration: nothing is set up, and ShowIntersitial requests an interstitial every 2 s until
// one is ready; it never shows it by itself.
TEST_F(AdsManagerTest, TheCheckSequenceLoadsEveryTwoSecondsUntilOneIsReady) {
    AdsManager_A& manager = initialisedManager("Integration");
    // The show itself makes the first request, at 0 s. The check then asks again at about 2 s and
    // 4 s, and at about 6 s it finds an interstitial ready and ends without a request.
    manager.ShowIntersitial();
    EXPECT_EQ(logs.count(engine::LogLevel::Info, "Interstitial is not ready."), 1u);
    EXPECT_EQ(ads->count("loadInterstitial"), 1);
    runFor(2.05);
    EXPECT_EQ(ads->count("loadInterstitial"), 2);
    runFor(2.0);
    EXPECT_EQ(ads->count("loadInterstitial"), 3);
    ads->interstitialIsReady = true;
    runFor(2.0);
    EXPECT_FALSE(manager.checking());
    // A check still running would have made about three more requests in this time.
    runFor(6.0);
    EXPECT_EQ(ads->count("loadInterstitial"), 3);
    EXPECT_EQ(ads->count("showInterstitial"), 0);
}

TEST_F(AdsManagerTest, ASecondShowRestartsTheOneCheckSequence) {
    AdsManager_A& manager = initialisedManager("Integration");
    manager.ShowIntersitial();
    runFor(1.0);
    manager.ShowIntersitial();  // stops the first, starts a new one
    EXPECT_EQ(ads->count("loadInterstitial"), 2);
    // Now 2.5 s after the first show and 1.5 s after the second. Had the first sequence survived,
    // its request at 2 s would have made the count 3.
    runFor(1.5);  // the first would have loaded at 2 s
    EXPECT_EQ(ads->count("loadInterstitial"), 2);
    // 2.05 s after the second show, so this request belongs to the restarted sequence.
    runFor(0.55);
    EXPECT_EQ(ads->count("loadInterstitial"), 3) << "one sequence, 2 s after the second show";
    EXPECT_EQ(logs.count(engine::LogLevel::Info, "Interstitial is not ready."), 2u);
}

TEST_F(AdsManagerTest, AShowWhileCheckingAndReadyShowsAndStopsTheCheck) {
    AdsManager_A& manager = initialisedManager();
    manager.ShowIntersitial();
    // The first show found nothing ready and started the check; its request is cleared so that the
    // list shows what the second one does.
    ads->calls.clear();
    ads->interstitialIsReady = true;
    manager.ShowIntersitial();
    EXPECT_FALSE(manager.checking());
    EXPECT_EQ(ads->calls, (Strings{"showInterstitial"}));
    // Long enough for two more rounds of the check, so the count of 0 proves that it has stopped.
    runFor(5.0);
    EXPECT_EQ(ads->count("loadInterstitial"), 0);
    ads->events().interstitialHidden.raise("u");
    EXPECT_EQ(ads->count("loadInterstitial"), 1) << "the next one is requested when the player closes it";
}

// The copy that comes with a reloaded scene destroys itself; its subscriptions die with it, so the
// set-up runs once and late events never reach it.
TEST_F(AdsManagerTest, ADuplicateManagerIsDestroyedAndItsSubscriptionsWithIt) {
    AdsManager_A& first = makeManager("Release");
    AdsManager_A& duplicate = *app.createObject("AdsAgain").addComponent<AdsManager_A>();
    EXPECT_EQ(AdsManager_A::Instance.get(), &first);
    EXPECT_EQ(ads->count("initialise"), 2) << "the duplicate still runs LetsGo";
    // The duplicate still exists here and goes in the next frame, so a Ref is used, which turns
    // false once its object is destroyed; a plain pointer could not be tested afterwards.
    const engine::Ref<AdsManager_A> gone(duplicate);
    frames(1);
    EXPECT_FALSE(gone);
    ads->calls.clear();
    ads->events().initialised.raise({});
    // Two live managers would each request an ad, so a count of 1 shows that the duplicate no
    // longer listens.
    EXPECT_EQ(ads->count("loadRewarded"), 1);
    EXPECT_EQ(ads->count("loadInterstitial"), 1);
    EXPECT_EQ(ads->count("createBanner"), 1);
    ads->events().interstitialHidden.raise("u");
    // One request from the set-up and one from the closed ad; a duplicate that still listened
    // would make it more.
    EXPECT_EQ(ads->count("loadInterstitial"), 2);
}

TEST_F(AdsManagerTest, TheTimerCountsGameTimeAndTheBannerFollowsItsOperations) {
    AdsManager_A& manager = initialisedManager();
    runFor(1.0);
    app.time().setTimeScale(0.0);
    runFor(1.0);
    // One second at normal speed and one with game time stopped give 1 s on the timer; the
    // tolerance leaves room for a frame's rounding.
    EXPECT_NEAR(manager.adsTimer, 1.0f, 0.02f);
    manager.ShowBanner();
    manager.HideBanner();
    manager.InitializeAndLoadBanner();
    EXPECT_EQ(ads->calls, (Strings{"showBanner", "hideBanner", "createBanner", "setBannerBackgroundColour"}));
}

TEST_F(AdsManagerTest, WithAKeyNotOfItsFormAdsAreOff) {
    useSettings(R"({"ads": {"sdkKey": "short"}})");
    AdsManager_A& manager = *app.createObject("Ads").addComponent<AdsManager_A>();
    manager.ShowIntersitial();
    manager.ShowRewarded("coins");
    manager.ShowBanner();
    // Even a client that reports itself ready must not start the set-up when the key was refused.
    ads->events().initialised.raise({});
    EXPECT_FALSE(manager.adsOn());
    EXPECT_EQ(ads->calls, Strings{});
    // The warning is given once and names the setting, while the refused value itself must stay
    // out of the log.
    EXPECT_EQ(logs.count(engine::LogLevel::Warning, "\"ads.sdkKey\""), 1u);
    EXPECT_FALSE(logs.contains("short"));
}

}  // namespace
