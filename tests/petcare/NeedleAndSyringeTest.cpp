// The needle pull through the hub's hand vector, the needle pose, and the syringe's placement,
// push and injection (one per placement).
#include "petcare/CureStateController.h"
#include "petcare/RemovalStateController.h"

#include "petcare/StationFixture.h"

namespace pawmend::testing {
namespace {

class NeedleTest : public StationFixture {
protected:
    void SetUp() override {
        load();
        change(*hub->removal);
        runFor(2.1);
    }
    Needle_Removal* needle(int i) { return component<Needle_Removal>("PetRoot/Pet/Needle" + std::to_string(i)); }
    engine::Animator* animator() { return component<engine::Animator>("PetRoot"); }
};

TEST_F(NeedleTest, TheNeedleViewSetsThePoseAndLeavingItClearsIt) {
    EXPECT_TRUE(animator()->getBool("nailState"));
    EXPECT_TRUE(hub->isMovementCompleted);
    hub->stateMachine->ChangeState(*hub->removal);
    holdKey(engine::Key::K, true);
    frames(1);
    EXPECT_FALSE(animator()->getBool("nailState")) << "at once, while the 2 s move would still run";
}

// A press alone pulls nothing; each frame of a sideways drag over the needle pulls it by the hand
// vector measured from the press point, until it is out.
TEST_F(NeedleTest, ASidewaysDragOverANeedlePullsItOut) {
    const engine::vec2 at = screenOf("PetRoot/Pet/Needle1");
    press(at + engine::vec2(-150, 0));
    frames(5);
    EXPECT_FALSE(needle(1)->check) << "no drag, no pull";
    moveTo(at);
    int frame = 0;
    while (!needle(1)->removed && frame++ < 240) {
        // Wiggle over the needle so its collider stays under the finger.
        moveTo(at + engine::vec2(frame % 2, 0));
    }
    EXPECT_TRUE(needle(1)->removed);
    EXPECT_GT(hub->calculatedVectorDistance.x, 20.0f) << "measured from the press point";
    EXPECT_FALSE(needle(0)->removed);
}

TEST_F(NeedleTest, ADragFromTheRightPassesANegativeValueThatStillPulls) {
    const engine::vec2 at = screenOf("PetRoot/Pet/Needle0");
    press(at + engine::vec2(150, 0));
    moveTo(at);
    int frame = 0;
    while (!needle(0)->removed && frame++ < 240) {
        moveTo(at + engine::vec2(frame % 2, 0));
        if (frame == 20) {
            EXPECT_LT(hub->calculatedVectorDistance.x, -50.0f);
        }
    }
    EXPECT_TRUE(needle(0)->removed);
    EXPECT_EQ(app.findObject("Pin")->parentObject(), nullptr) << "its pin is dropped free";
    EXPECT_FALSE(component<engine::Rigidbody>("Pin")->isKinematic);
}

// Mended: a needle-layer object without the needle component is skipped.
TEST_F(NeedleTest, ANeedleLayerObjectWithoutTheComponentIsIgnored) {
    engine::SceneObject& fake = app.createObject("Fake");
    fake.setLayer(11);
    fake.transform().setPosition({0, 2, -0.5f});
    fake.addComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.2f};
    const engine::vec2 at = screenOf(engine::vec3(0, 2, -0.5f));
    press(at + engine::vec2(-100, 0));
    moveTo(at);
    frames(3);
    EXPECT_FALSE(needle(0)->check);
}

class SyringeTest : public StationFixture {
protected:
    void SetUp() override { load(); }
    engine::Transform& holder() { return registry->syringe->transform(); }
    engine::Transform& syringe() { return *holder().child(0); }
};

TEST_F(SyringeTest, ADragOverThePetPlacesTheHolderFacingIntoTheSkin) {
    const engine::vec3 start = holder().position();
    press(screenOf(engine::vec3(1.5f, 0, -0.1f)));
    moveTo(screenOf(engine::vec3(1.5f, 0.5f, -0.1f)));
    frames(3);
    EXPECT_TRUE(cure->placed());
    EXPECT_EQ(cure->injections(), 0) << "the push waits for the release";
    // Each frame of the drag starts the 0.3 s moves again; the last ones end after the release.
    release(screenOf(engine::vec3(1.5f, 0.5f, -0.1f)));
    runFor(0.4);
    EXPECT_TRUE(near(holder().position(), {1.5f, 0.5f, -0.1f}, 2e-2f))
        << holder().position().x << " " << holder().position().y << " " << holder().position().z;
    EXPECT_GT(holder().forward().z, 0.99f) << "along the negated normal of the pet's face";
    EXPECT_FALSE(near(holder().position(), start));
}

TEST_F(SyringeTest, ADragOverSomethingElseLeavesTheHolder) {
    const engine::vec3 start = holder().position();
    // The foam spot is in front of the pet: the cast meets it first.
    press(screenOf("PetRoot/Pet/Foam0") + engine::vec2(0, 30));
    moveTo(screenOf("PetRoot/Pet/Foam0"));
    runFor(0.4);
    EXPECT_TRUE(near(holder().position(), start));
    release(screenOf("PetRoot/Pet/Foam0"));
    runFor(0.5);
    EXPECT_FALSE(cure->placed());
    EXPECT_EQ(logCount("INJECTED"), 0);
}

// Mended: one placement gives one push and one injection, not a push on every frame after it.
TEST_F(SyringeTest, APlacementGivesOnePushAndOneInjection) {
    const engine::vec3 end = syringe().localPosition() + 0.5f * syringe().forward();
    const engine::vec2 at = screenOf(engine::vec3(1.5f, 0, -0.1f));
    press(at + engine::vec2(0, 30));
    moveTo(at);
    runFor(0.4);
    release(at);
    runFor(0.2);
    EXPECT_EQ(cure->injections(), 0) << "the 0.3 s push is under way";
    runFor(0.15);
    EXPECT_EQ(cure->injections(), 1);
    EXPECT_TRUE(near(syringe().localPosition(), end)) << "the end point fixed before the first frame";
    runFor(2.0);
    EXPECT_EQ(cure->injections(), 1);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "INJECTED"), 1u);
    // A new placement gives a new push.
    press(at + engine::vec2(0, 30));
    moveTo(at);
    release(at);
    runFor(0.4);
    EXPECT_EQ(cure->injections(), 2);
}

}  // namespace
}  // namespace pawmend::testing
