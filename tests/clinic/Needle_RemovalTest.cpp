// The spike pull: the threshold, the hand-overs by id and the drop of the freed spike.
#include "clinic/Needle_Removal.h"

#include <cmath>

#include "clinic/ClinicFixture.h"
#include "platform/tween/TweenSystem.h"

namespace pawmend::testing {
namespace {

// Brings a scar level to the spike stage and keeps the pull component of both spikes. The tests
// then call RemoveIt or Hide directly instead of dragging. The pointers are borrowed from the
// scene objects and hold only while those live.
class Needle_RemovalTest : public ClinicFixture {
protected:
    void SetUp() override {
        build(0);
        // The opening camera move has ended by then: it starts at about 1.02 s and its turn takes
        // 1.0 s.
        runUntil(2.1);
        controller->ChangeSpikeState();
        runFor(0.5);
        first = tweezers->getComponent<Needle_Removal>();
        second = tweezers1->getComponent<Needle_Removal>();
    }
    Needle_Removal* first = nullptr;
    Needle_Removal* second = nullptr;
};

TEST_F(Needle_RemovalTest, StartsAtFullBlendShapeAndKeepsTheHandVectorWhileEnabled) {
    EXPECT_EQ(first->skinned->blendShapeWeight(0), 100.0f);
    hand->transform().setPosition({300, 400, 0});
    origin->transform().setPosition({100, 450, 0});
    frames(1);
    // Hand minus origin: 300 - 100 = 200 and 400 - 450 = -50.
    EXPECT_TRUE(near(controller->calculatedVectorDistance, {200, -50, 0}));
    EXPECT_EQ(controller->handPos, engine::vec2(300, 400));
}

TEST_F(Needle_RemovalTest, TheFirstCallNeverExtractsAndTheThresholdIsStrict) {
    const engine::vec3 start = tweezers->transform().position();
    first->RemoveIt(-1e6f);  // 10 units towards +x: still not out on this call
    // The first call sets check and fixes the threshold in pos, 0.008 units beyond the x where the
    // spike stood.
    EXPECT_TRUE(first->check);
    EXPECT_FALSE(first->removed);
    EXPECT_FLOAT_EQ(first->pos.x, start.x + 0.008f);

    // A tween still running could overwrite the position set by hand, so it is killed before each
    // placement.
    app.tweens().kill(tweezers->transform());
    tweezers->transform().setPosition({first->pos.x, start.y, start.z});
    first->RemoveIt(0.0f);
    EXPECT_FALSE(first->removed) << "exactly on the threshold is not out";
    app.tweens().kill(tweezers->transform());
    // The next float above the threshold is the smallest step that counts as out.
    tweezers->transform().setPosition({std::nextafter(first->pos.x, 1.0f), start.y, start.z});
    first->RemoveIt(0.0f);
    EXPECT_TRUE(first->removed);
}

TEST_F(Needle_RemovalTest, PullsGoTowardsPlusXAtTheirSpeedWhateverTheSign) {
    const float startX = tweezers->transform().position().x;
    first->RemoveIt(-300.0f);  // 0.003 units at 0.05 per second: 0.06 s
    frames(1);
    runFor(0.06);
    EXPECT_NEAR(tweezers->transform().position().x, startX + 0.003f, 1e-5f);
    // The 0.003 units pulled so far are short of the 0.008 threshold.
    EXPECT_FALSE(first->removed);
}

TEST_F(Needle_RemovalTest, TheFirstSpikeOutHandsOverToTheSecond) {
    // Taken before the pull, while the pin is still a child, to tell later where it must be
    // dropped.
    const engine::vec3 pinOffset = tweezers->transform().child(0)->position() - tweezers->transform().position();
    first->RemoveIt(1e6f);
    first->RemoveIt(1e6f);  // the tween has not run yet: the position is still at the start
    EXPECT_FALSE(first->removed);
    runFor(0.2);  // 0.01 units at 0.05 per second: past the threshold
    // The third call starts from the current x, 0.01 past the start, and ends 1e6 / 1e5 = 10 units
    // further. The first two pulls end at start + 10, so the 0.001 tolerance tells which tween was
    // completed last.
    const float lastPullEnd = tweezers->transform().position().x + 10.0f;
    first->RemoveIt(1e6f);
    ASSERT_TRUE(first->removed);

    EXPECT_FALSE(tweezers->activeSelf());
    EXPECT_TRUE(spikeOpen(*tweezers1));
    EXPECT_EQ(first->skinned->blendShapeWeight(0), 50.0f);
    EXPECT_EQ(manager->spikeCounter, 1);
    // Its tweens were completed in order, so it stands at the end of the last pull.
    EXPECT_NEAR(tweezers->transform().position().x, lastPullEnd, 1e-3f);
    EXPECT_FALSE(app.tweens().isTweening(tweezers->transform()));

    // The spike is detached where it stood and falls.
    engine::SceneObject* pin = app.findObject("Pin");
    ASSERT_NE(pin, nullptr);
    // Without a parent the pin stays active although the tweezers object that carried it was just
    // hidden.
    EXPECT_EQ(pin->parentObject(), nullptr);
    EXPECT_TRUE(pin->activeInHierarchy());
    EXPECT_TRUE(pin->getComponent<engine::Rigidbody>()->dynamic());
    EXPECT_TRUE(near(pin->transform().position(), tweezers->transform().position() + pinOffset, 1e-3f));
    const float pinY = pin->transform().position().y;
    runFor(0.5);
    EXPECT_LT(pin->transform().position().y, pinY - 0.5f);

    // Calls after extraction do nothing.
    const engine::vec3 at = tweezers->transform().position();
    first->RemoveIt(1e6f);
    frames(2);
    EXPECT_TRUE(near(tweezers->transform().position(), at));
    EXPECT_EQ(manager->spikeCounter, 1);
}

TEST_F(Needle_RemovalTest, TheSecondSpikeOutSendsTheCameraBackThenShowsTheGauze) {
    controller->OpenSecondSpike();
    second->Hide();
    EXPECT_FALSE(tweezers1->activeSelf());
    // The gauze waits for the camera to arrive, 0.8 s after the spike comes out.
    runFor(0.8 - kFrame);
    EXPECT_FALSE(gauzeObject->activeSelf());
    frames(1);
    EXPECT_TRUE(cameraAt(*camPosScar));
    EXPECT_TRUE(gauzeObject->activeSelf());
}

TEST_F(Needle_RemovalTest, AnyOtherIdDropsItsSpikeWithNoFollowUp) {
    // An id without a hand-over: the pin still drops and is counted, but the tweezers object stays
    // active and neither the second spike nor the gauze is shown.
    first->id = 2;
    const engine::vec3 cameraBefore = cameraObject->transform().position();
    first->Hide();
    runFor(1.0);
    EXPECT_TRUE(first->removed);
    EXPECT_TRUE(tweezers->activeSelf());
    EXPECT_TRUE(spikeOpen(*tweezers));
    EXPECT_TRUE(spikeClosed(*tweezers1));
    EXPECT_TRUE(near(cameraObject->transform().position(), cameraBefore));
    EXPECT_FALSE(gauzeObject->activeSelf());
    EXPECT_EQ(tweezers->transform().childCount(), 0u);
    EXPECT_TRUE(app.findObject("Pin")->getComponent<engine::Rigidbody>()->dynamic());
    EXPECT_EQ(manager->spikeCounter, 1);
}

// The station pulls its needles without a clinic tool controller.
TEST_F(ClinicFixture, ExtractionWorksWithoutAToolController) {
    engine::SceneObject& needle = object("Needle");
    skinned(needle, 0.0f);
    auto* removal = needle.addComponent<Needle_Removal>();
    // With this id the needle object is hidden after the extraction, unlike with id 2 above.
    removal->id = 1;
    engine::SceneObject& pin = object("Tip", &needle);
    pin.addComponent<engine::SphereCollider>()->radius = 0.05f;
    pin.addComponent<engine::Rigidbody>()->setKinematic(true);
    frames(1);
    removal->RemoveIt(1e6f);
    // 0.2 s at 0.05 units per second is 0.01 units, past the 0.008 threshold, so the next call
    // extracts.
    runFor(0.2);
    removal->RemoveIt(1e6f);
    EXPECT_TRUE(removal->removed);
    EXPECT_FALSE(needle.activeSelf());
    EXPECT_EQ(pin.parentObject(), nullptr);
    EXPECT_TRUE(pin.getComponent<engine::Rigidbody>()->dynamic());
}

}  // namespace
}  // namespace pawmend::testing
