/*
 * Plays ads through a local ad network with simulated pointer presses, and checks what is on
 * screen and who receives each press. The fixture hands the network to the clients, keeps a raw
 * pointer for the tests, starts it, and puts a screen-filling game button below whose callback
 * counts the presses that get past the ad. A full-screen ad is loaded, given time to arrive and
 * shown, and a frame runs before the test looks up the objects under the AdScreen root.
 */
#include "platform/services/AdScreen.h"

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiElement.h"
#include "services/ServicesFixture.h"

namespace {

// The ad network's screen, played through the pointer as a person would.
class AdScreenTest : public pawmend::testing::ServicesTest {
protected:
    AdScreenTest() {
        engine::AdNetworkBehaviour b;
        b.rewardedSeconds = 2.0;
        // The raw pointer is taken before the move, because local is empty afterwards and the
        // clients own the network from then on.
        auto local = std::make_unique<engine::LocalAdNetwork>(b);
        network = local.get();
        clients().setAds(std::move(local));
        network->setSdkKey("key");
        network->initialise();
        runFor(0.5);
        // A game button under the ad, which must not be reached while an ad is up.
        engine::SceneObject& canvas = app.createObject("GameCanvas");
        canvas.addComponent<engine::Canvas>();
        engine::SceneObject& under = app.createObject("Under", &canvas);
        under.transform().setLocalPosition({540.0f, 960.0f, 0.0f});
        engine::UiElement& element = *under.addComponent<engine::UiElement>();
        element.fillScreen = true;
        under.addComponent<engine::Button>()->onClick = [this] { ++gameTaps; };
    }
    // Press and release go in separate frames, so the input handles each on its own, as with a
    // real finger.
    void tap(engine::vec2 point) {
        app.input().pushPointer(engine::PointerAction::Down, point);
        frames(1);
        app.input().pushPointer(engine::PointerAction::Up, point);
        frames(1);
    }
    // Without a close control this gives (-1, -1), a point off the screen, so a tap there presses
    // nothing and the test fails on its next check instead of reading a null pointer.
    engine::vec2 closeCentre() {
        engine::SceneObject* close = clients().adScreen()->closeControl();
        return close ? close->getComponent<engine::UiElement>()->screenRect().centre() : engine::vec2(-1.0f);
    }
    engine::SceneObject* screenRoot() { return app.findObject(engine::AdScreen::kRootName); }

    engine::LocalAdNetwork* network = nullptr;
    int gameTaps = 0;
};

TEST_F(AdScreenTest, AnInterstitialCoversTheGameUntilItsCloseControlIsTapped) {
    int hidden = 0;
    network->events().interstitialHidden.subscribe([&](const std::string&) { ++hidden; });
    network->loadInterstitial("i");
    runFor(1.1);
    network->showInterstitial("i");
    frames(1);
    ASSERT_NE(screenRoot(), nullptr);
    EXPECT_TRUE(screenRoot()->keptAcrossSceneLoads());
    EXPECT_TRUE(app.findObject("AdScreen/FullScreen")->activeInHierarchy());
    tap({100.0f, 100.0f});  // the ad takes the press
    EXPECT_EQ(gameTaps, 0);
    EXPECT_TRUE(network->showing());
    tap(closeCentre());
    EXPECT_FALSE(network->showing());
    EXPECT_FALSE(app.findObject("AdScreen/FullScreen")->activeInHierarchy());
    EXPECT_EQ(hidden, 1);
    // The same point as before, so the closed ad is the one thing that lets this press through.
    tap({100.0f, 100.0f});
    EXPECT_EQ(gameTaps, 1) << "the game gets the pointer back";
}

TEST_F(AdScreenTest, ARewardedAdCountsDownBeforeItCanBeClosed) {
    network->loadRewarded("r");
    runFor(1.1);
    network->showRewarded("r");
    frames(1);
    EXPECT_EQ(clients().adScreen()->closeControl(), nullptr);
    EXPECT_EQ(app.findObject("AdScreen/FullScreen/Countdown")->getComponent<engine::TextLabel>()->text(),
              "Reward in 2 s");
    // Together with the frame above, this passes the 2 s set as rewardedSeconds, after which the
    // close control exists.
    runFor(2.0);
    ASSERT_NE(clients().adScreen()->closeControl(), nullptr);
    EXPECT_EQ(app.findObject("AdScreen/FullScreen/Countdown")->getComponent<engine::TextLabel>()->text(),
              "Reward granted: 25 coins");
    tap(closeCentre());
    EXPECT_FALSE(network->showing());
}

TEST_F(AdScreenTest, TheBannerAndTheDebuggerShowWhenAsked) {
    network->createBanner("b", engine::BannerPosition::TopCentre);
    network->showBanner("b");
    frames(1);
    engine::SceneObject* banner = app.findObject("AdScreen/Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeInHierarchy());
    const engine::UiRect rect = banner->getComponent<engine::UiElement>()->screenRect();
    EXPECT_NEAR(rect.centre().x, app.screen().width() / 2.0f, 1.0f) << "top centre";
    // Screen y grows upwards, so the top edge is max.y.
    EXPECT_NEAR(rect.max.y, static_cast<float>(app.screen().height()), 1.0f);
    network->hideBanner("b");
    network->showMediationDebugger();
    frames(1);
    // Hiding deactivates the banner object but keeps it, so the pointer found earlier still
    // serves.
    EXPECT_FALSE(banner->activeInHierarchy());
    EXPECT_TRUE(app.findObject("AdScreen/Debugger")->activeInHierarchy());
    // closeControl now gives the debugger's control, so the same helper closes it.
    tap(closeCentre());
    EXPECT_FALSE(network->debuggerShown());
    EXPECT_FALSE(app.findObject("AdScreen/Debugger")->activeInHierarchy());
}

}  // namespace
