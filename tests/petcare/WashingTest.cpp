// Soaping and rinsing: lighting foam spots, the 0.65 s shrink, the count and its notifications,
// the camera under the anchor, and the mended faults (subscriptions of gone controllers, a foam
// tag without its component, effects that pile up).
#include "petcare/CleaningStatesController.h"

#include <cmath>

#include "petcare/StationFixture.h"

namespace pawmend::testing {
namespace {

class WashingTest : public StationFixture {
protected:
    void SetUp() override { load(); }
    SoapFoam* foam(int i) { return component<SoapFoam>("PetRoot/Pet/Foam" + std::to_string(i)); }
    engine::vec2 foamOnScreen(int i) { return screenOf("PetRoot/Pet/Foam" + std::to_string(i)); }
    int effects() const { return static_cast<int>(app.findObjectsWithTag("Effect").size()); }
};

TEST_F(WashingTest, TheRegistryListsTheActiveFoamSpotsInHierarchyOrder) {
    ASSERT_EQ(registry->bubbleList.size(), 2u);
    EXPECT_EQ(registry->bubbleList[0].get(), foam(0));
    EXPECT_EQ(registry->bubbleList[1].get(), foam(1));
    at("PetRoot/Pet/Hidden").setActive(true);
    frames(1);
    EXPECT_EQ(registry->bubbleList.size(), 2u) << "filled once";
}

TEST_F(WashingTest, SoapingLightsEachSpotOnceAndCountsIt) {
    change(*hub->bubbling);
    runFor(0.4);
    rub(foamOnScreen(0), 5);
    EXPECT_TRUE(foam(0)->isClicked);
    EXPECT_TRUE(foam(0)->soapFoam->isPlaying());
    EXPECT_EQ(registry->CurrentCountOfBubbles(), 1) << "only the first touch counts";
    EXPECT_EQ(cleaning->notificationCount(), 1);
    rub(foamOnScreen(1), 3);
    EXPECT_EQ(registry->CurrentCountOfBubbles(), 2);
    EXPECT_EQ(cleaning->lastNotifiedCount(), 2);
    EXPECT_FALSE(component<SoapFoam>("PetRoot/Pet/Hidden/Foam2")->isClicked);
}

TEST_F(WashingTest, ThePressAloneSoapsNothingAndTheSpongeLandsOnThePet) {
    change(*hub->bubbling);
    runFor(0.4);
    press(foamOnScreen(0));
    runFor(0.2);
    EXPECT_EQ(registry->CurrentCountOfBubbles(), 0);
    EXPECT_TRUE(at("Sponge").activeSelf());
    moveTo(foamOnScreen(0) + engine::vec2(6, 0));
    runFor(0.2);
    // The sponge goes to the hit on the pet's layer, behind the spot, facing into the surface.
    const engine::vec3 sponge = transformAt("Sponge").position();
    EXPECT_NEAR(sponge.z, -0.1f, 0.05f);
    EXPECT_GT(transformAt("Sponge").forward().z, 0.99f);
}

TEST_F(WashingTest, RinsingCountsASpotOut0_65SecondsAfterTheTouch) {
    change(*hub->bubbling);
    runFor(0.4);
    rub(foamOnScreen(0), 2);
    change(*hub->watering);
    frames(1);
    EXPECT_TRUE((*registry->showerHeading).activeSelf());
    EXPECT_EQ((*registry->showerHeading).parentObject(), &camera->object());
    press(foamOnScreen(0) + engine::vec2(0, 40));
    moveTo(foamOnScreen(0));
    EXPECT_FALSE(foam(0)->isClicked);
    const int notified = cleaning->notificationCount();
    runFor(0.6);
    EXPECT_EQ(registry->CurrentCountOfBubbles(), 1) << "still shrinking";
    EXPECT_EQ(cleaning->notificationCount(), notified);
    runFor(0.1);
    EXPECT_EQ(registry->CurrentCountOfBubbles(), 0);
    EXPECT_EQ(cleaning->lastNotifiedCount(), 0) << "a fall to 0 notifies too";
    engine::SceneObject& effect = at("PetRoot/Pet/Foam0/Effect");
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_NEAR(effect.transform().localScale().x, 0.0f, 1e-6f);
    // The shower head aims at the pet's hit.
    const engine::vec3 aim = registry->showerHeading->transform().forward();
    EXPECT_GT(aim.z, 0.9f);
}

TEST_F(WashingTest, RinsingAnUnlitSpotOnlyLogs) {
    change(*hub->watering);
    rub(foamOnScreen(0), 2);
    EXPECT_EQ(registry->CurrentCountOfBubbles(), 0);
    EXPECT_GE(logs.count(engine::LogLevel::Error, "(0.002, 0.002, 0.002)"), 2u) << "on every call";
}

// Mended: a spot soaped again after its rinse, or while it shrinks, shows its foam again at its
// own size and is counted once; rinsed again it is counted out. (Lit again with its effect
// switched off and shrunk to 0, it was counted but could not be seen, so the wash could not end.)
TEST_F(WashingTest, ASpotSoapedAgainShowsItsFoamAndIsCountedOnce) {
    engine::SceneObject& effect = at("PetRoot/Pet/Foam0/Effect");
    const auto soap = [&] {
        change(*hub->bubbling);
        rub(foamOnScreen(0), 1);
    };
    const auto rinse = [&] {
        change(*hub->watering);
        rub(foamOnScreen(0), 1);
    };
    const auto expectLitAndShown = [&](const char* when) {
        EXPECT_TRUE(foam(0)->isClicked) << when;
        EXPECT_TRUE(effect.activeSelf()) << when;
        EXPECT_TRUE(foam(0)->soapFoam->isPlaying()) << when;
        EXPECT_NEAR(effect.transform().localScale().x, 1.0f, 1e-6f) << when;
        EXPECT_EQ(registry->CurrentCountOfBubbles(), 1) << when;
    };
    soap();
    rinse();
    runFor(0.7);
    ASSERT_TRUE(foam(0)->rinsed());
    soap();
    expectLitAndShown("after its rinse");
    EXPECT_FALSE(foam(0)->rinsed());

    rinse();
    runFor(0.3);
    ASSERT_TRUE(foam(0)->shrinking());
    soap();
    runFor(0.7);  // past the end of the shrink it was in
    expectLitAndShown("while it shrank");

    rinse();
    runFor(0.7);
    EXPECT_EQ(registry->CurrentCountOfBubbles(), 0);
    EXPECT_TRUE(foam(0)->rinsed());
    EXPECT_FALSE(effect.activeSelf());
}

TEST_F(WashingTest, TheCameraHangsFromTheAnchorOnlyFromSoapingOn) {
    engine::Transform& anchor = transformAt("CamAnchor");
    change(*hub->watering);  // before any soaping: the orbit turns the anchor alone
    const engine::vec3 before = camera->transform().position();
    transformAt("Overlay/Hub/Hand").setPosition(transformAt("Overlay/Hub/Origin").position() + engine::vec3(300, 0, 0));
    runFor(0.5);
    EXPECT_LT(std::remainder(anchor.eulerAngles().y, 360.0f), -1.0f) << "turned towards lower yaw";
    EXPECT_TRUE(near(camera->transform().position(), before));
    change(*hub->bubbling);
    EXPECT_EQ(camera->object().parentObject(), &anchor.object());
    change(*hub->removal);
    EXPECT_EQ(camera->object().parentObject(), &anchor.object()) << "soaping's exit keeps it there";
    change(*hub->watering);
    change(*hub->bubbling);
    change(*hub->watering);
    hub->stateMachine->ChangeState(*hub->adjustSyringe);
    EXPECT_EQ(camera->object().parentObject(), nullptr) << "rinsing's exit detaches it";
    EXPECT_FALSE((*registry->showerHeading).activeSelf());
}

// A spot without its effect child is still counted out 0.65 s after its rinse, so the count never
// sticks above 0.
TEST_F(WashingTest, ASpotWithoutItsEffectIsCountedOutOnTime) {
    engine::SceneObject& bare = app.createObject("Bare", &at("PetRoot/Pet"));
    bare.setTag("Foam");
    auto* spot = bare.addComponent<SoapFoam>();
    frames(1);
    spot->ShowFoam();
    EXPECT_EQ(registry->CurrentCountOfBubbles(), 1);
    spot->CloseFoam();
    EXPECT_TRUE(spot->shrinking());
    runFor(0.6);
    EXPECT_EQ(registry->CurrentCountOfBubbles(), 1);
    runFor(0.1);
    EXPECT_EQ(registry->CurrentCountOfBubbles(), 0);
    EXPECT_TRUE(spot->rinsed());
    EXPECT_FALSE(spot->shrinking());
}

// The registry's counter: no notice without a change, one per subscriber per change, no clamp.
TEST_F(WashingTest, TheCountNotifiesOnRealChangesOnly) {
    const int start = cleaning->notificationCount();
    registry->SetCurrentCountOfBubbles(0);
    EXPECT_EQ(cleaning->notificationCount(), start);
    for (int value : {3, 3, -1, 0}) registry->SetCurrentCountOfBubbles(value);
    EXPECT_EQ(cleaning->notificationCount(), start + 3);
    EXPECT_EQ(cleaning->lastNotifiedCount(), 0);
}

// Mended: a controller that is disabled or destroyed is never called, and enabling it again does
// not subscribe it twice. (Subscribed once per enable and never dropped, a destroyed one would be
// called through a dangling pointer.)
TEST_F(WashingTest, SubscriptionsEndWithTheirControllerAndNeverDouble) {
    EXPECT_EQ(registry->subscriberCount(), 1u);
    cleaning->setEnabled(false);
    registry->SetCurrentCountOfBubbles(5);
    EXPECT_EQ(cleaning->lastNotifiedCount(), 0);
    cleaning->setEnabled(true);
    cleaning->setEnabled(false);
    cleaning->setEnabled(true);
    EXPECT_EQ(registry->subscriberCount(), 1u);
    const int before = cleaning->notificationCount();
    registry->SetCurrentCountOfBubbles(6);
    EXPECT_EQ(cleaning->notificationCount(), before + 1);

    int calls = 0;
    engine::SceneObject& other = app.createObject("Other");
    auto* second = other.addComponent<CleaningStatesController>();
    registry->Subscribe(*second, [&calls](int32_t) { ++calls; });
    registry->SetCurrentCountOfBubbles(7);
    EXPECT_EQ(calls, 1);
    other.destroy();
    frames(1);
    registry->SetCurrentCountOfBubbles(8);
    EXPECT_EQ(calls, 1) << "a destroyed subscriber is not called";
    EXPECT_EQ(registry->subscriberCount(), 1u);
    EXPECT_EQ(cleaning->lastNotifiedCount(), 8);
}

// Mended: a hit on an object tagged "Foam" without a foam spot component does nothing.
TEST_F(WashingTest, AFoamTagWithoutItsComponentIsIgnored) {
    engine::SceneObject& fake = app.createObject("Fake");
    fake.setTag("Foam");
    fake.transform().setPosition({0, 2, -0.5f});
    fake.addComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.2f};
    for (State* state : {static_cast<State*>(hub->bubbling.get()), static_cast<State*>(hub->watering.get())}) {
        change(*state);
        rub(screenOf(engine::vec3(0, 2, -0.5f)), 3);
    }
    EXPECT_EQ(registry->CurrentCountOfBubbles(), 0);
}

// Mended: a bubble effect is spawned on every frame the sponge's cast hits; copies whose template
// does not end itself get a lifetime, so a long session keeps a bounded number of them.
TEST_F(WashingTest, SpawnedEffectsEndThemselves) {
    change(*hub->bubbling);
    runFor(0.4);
    press(foamOnScreen(0) + engine::vec2(0, 40));
    moveTo(foamOnScreen(0));
    runFor(3.0);
    const int settled = effects();
    EXPECT_GT(settled, 30);
    EXPECT_LE(settled, static_cast<int>(CleaningStatesController::kEffectSeconds * 60) + 2);
    runFor(5.0);
    EXPECT_NEAR(effects(), settled, 2) << "as many end as are made";
    engine::SceneObject* splash = app.findObjectWithTag("Effect");
    ASSERT_NE(splash, nullptr);
    EXPECT_NEAR(splash->transform().eulerAngles().y, 90.0f, 1e-3f) << "with the template's own rotation";

    // The rinse burst ends by its particle system's end action.
    change(*hub->watering);
    press(foamOnScreen(0) + engine::vec2(0, 40));
    moveTo(foamOnScreen(0));
    release(foamOnScreen(0));
    runFor(CleaningStatesController::kEffectSeconds + 0.1);
    EXPECT_EQ(effects(), 0);
}

}  // namespace
}  // namespace pawmend::testing
