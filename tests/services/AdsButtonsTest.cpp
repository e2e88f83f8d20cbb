/*
 * Checks the rule that paces ads between levels, then the component that passes button presses on
 * to the ad manager, and last the coins paid for a rewarded ad. The fixture wires a real
 * AdsManager_A to a fake client that records its calls, so a press runs from AdsButtons through
 * the manager to that list. Rewards travel the other way: the test raises a client event, the
 * manager passes it on, and CoinReward changes the saved coins and the panel.
 */
#include "services/AdsButtons.h"

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiElement.h"
#include "services/AdsManager_A.h"
#include "services/CoinReward.h"
#include "services/FakeAdClient.h"
#include "services/ServicesFixture.h"
#include "shell/PrefManager.h"

namespace {

using pawmend::testing::FakeAdClient;

// The NEXT buttons' pacing: every second level, once the remote delay has passed.
TEST(LevelBreakPacing, EverySecondLevelOnceTheDelayHasPassed) {
    // finishedLevel counts from 0, so the odd numbers are every second level.
    struct Case {
        int finishedLevel;
        float adsTimer, delay, minLevel;
        bool due;
    };
    const Case cases[] = {
        {0, 100, 15, 0, false},  // the first level never ends with one
        {1, 100, 15, 0, true},   // the second does
        {2, 100, 15, 0, false}, {3, 100, 15, 0, true},    {1, 14.9f, 15, 0, false},  // too soon after the last one
        {1, 15, 15, 0, true},   {1, 100, 3000, 0, false},  // the default delay when the service gives none
        {3, 100, 15, 5, false},                            // below the minimum level
        {5, 100, 15, 5, true},
    };
    // Both limits are inclusive: a timer of 15 against a delay of 15 is due while 14.9 is not, and
    // level 5 with a minimum of 5 is due while level 3 is not.
    for (const Case& c : cases)
        EXPECT_EQ(AdsButtons::breakDue(c.finishedLevel, c.adsTimer, c.delay, c.minLevel), c.due)
            << "level " << c.finishedLevel << ", timer " << c.adsTimer << ", delay " << c.delay << ", min "
            << c.minLevel;
}

class AdsButtonsTest : public pawmend::testing::ServicesTest {
protected:
    // The client, the reachability and the settings are in place before the manager is added,
    // since it starts the client at once. Raising initialised makes it read the remote value, so
    // its delay becomes 15 s instead of 3000 s; the calls recorded on the way are then cleared.
    AdsButtonsTest() {
        auto fake = std::make_unique<FakeAdClient>();
        ads = fake.get();
        clients().setAds(std::move(fake));
        AdsManager_A::reachability = [] { return engine::NetworkReachability::LocalNetwork; };
        useSettings(pawmend::testing::validServiceSettings(", \"sdkState\": \"Release\""));
        manager = app.createObject("Ads").addComponent<AdsManager_A>();
        ads->remote = "15";
        ads->events().initialised.raise({});
        ads->calls.clear();
        buttons = app.createObject("Buttons").addComponent<AdsButtons>();
    }
    FakeAdClient* ads = nullptr;
    AdsManager_A* manager = nullptr;
    AdsButtons* buttons = nullptr;
};

TEST_F(AdsButtonsTest, ALevelBreakShowsAPacedInterstitialAndReportsTheWait) {
    ads->interstitialIsReady = true;
    PrefManager::SetCurrentLevel(1);
    // 20 s is past the 15 s delay and level 1 is odd, so a break is due.
    manager->adsTimer = 20.0f;
    buttons->LevelBreak();
    EXPECT_EQ(ads->count("showInterstitial"), 1);
    EXPECT_EQ(manager->adsTimer, 0.0f) << "the wait starts again";
    const std::vector<nlohmann::json> e = events();
    // One timer report sends two events, the app event first; its fb_level carries the 20 s
    // waited, not the level.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0]["name"], "IntersititalTimer");
    EXPECT_EQ(e[0]["fb_level"], 20);
    // Level 3 would be due by its number, so the timer just set back to 0 is what holds the ad
    // back.
    PrefManager::SetCurrentLevel(3);
    buttons->LevelBreak();  // too soon
    EXPECT_EQ(ads->count("showInterstitial"), 1);
}

TEST_F(AdsButtonsTest, TheOperationsReachTheSurvivingManagerAndTheBannerFollowsThePanel) {
    buttons->ShowRewarded("coins");
    buttons->LoadIntersitial();
    EXPECT_EQ(manager->currentRw, "coins");
    engine::SceneObject& panel = app.createObject("Panel");
    // The panel is inactive while the component is added and set up, so enabling it later is what
    // triggers the first banner call.
    panel.setActive(false);
    panel.addComponent<AdsButtons>()->bannerWhileActive = true;
    ads->calls.clear();
    panel.setActive(true);
    panel.setActive(false);
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"showBanner", "hideBanner"}));
    manager->object().destroy();
    // The destroyed manager is gone after this frame, and the button must then do nothing.
    frames(1);
    buttons->ShowIntersitial();  // no manager: nothing happens
    EXPECT_EQ(ads->count("showInterstitial"), 0);
}

TEST_F(AdsButtonsTest, ARewardGrantsTheCoinsShowsThemAndHidesTheOffer) {
    PrefManager::SetCoin(10);
    engine::SceneObject& panel = app.createObject("Panel");
    // Label, offer and amount are set while the panel is closed, so they are in place when opening
    // it writes the coins.
    panel.setActive(false);
    engine::SceneObject& label = app.createObject("Coins", &panel);
    label.addComponent<engine::UiElement>();
    engine::SceneObject& offer = app.createObject("Watch", &panel);
    CoinReward& reward = *panel.addComponent<CoinReward>();
    reward.coinLabel = label.addComponent<engine::TextLabel>();
    reward.offer = offer;
    reward.amount = 25;
    ads->events().rewardedReceivedReward.raise("u", engine::AdReward{"coins", 25});  // panel closed: nothing
    EXPECT_EQ(PrefManager::GetCoin(), 10);
    panel.setActive(true);
    EXPECT_EQ(reward.coinLabel->text(), "COINS 10");
    clearEvents();
    ads->events().rewardedReceivedReward.raise("u", engine::AdReward{"coins", 25});
    // 10 saved coins plus the 25 of this reward; the one raised while the panel was closed added
    // nothing.
    EXPECT_EQ(PrefManager::GetCoin(), 35);
    EXPECT_EQ(reward.coinLabel->text(), "COINS 35");
    EXPECT_FALSE(offer.activeSelf());
    const std::vector<nlohmann::json> e = events();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0]["name"], "RWComplete");
    EXPECT_EQ(e[0]["fb_description"], 25);
}

}  // namespace
