// The magnifying glass search and its hand-over to tapping, the taps after the camera move, and
// a hit on a "Bugs" object without its component.
#include "petcare/BugFinderStatesControllers.h"

#include "petcare/StationFixture.h"

namespace pawmend::testing {
namespace {

class ParasiteHuntTest : public StationFixture {
protected:
    void SetUp() override {
        load();
        change(*hub->detectParasitic);
    }
    engine::Transform& glass() { return registry->magnifyingGlass->transform(); }
    engine::Rigidbody* bugBody(int i) { return component<engine::Rigidbody>("PetRoot/Pet/Bug" + std::to_string(i)); }
    // Drags the glass over the pet to the screen point of world (x, y) on the pet's face.
    void searchAt(float x, float y) {
        press(screenOf(engine::vec3(x, y + 0.5f, -0.1f)));
        moveTo(screenOf(engine::vec3(x, y, -0.1f)));
    }
};

TEST_F(ParasiteHuntTest, TheGlassFollowsTheDragInXAndYOnly) {
    EXPECT_TRUE(registry->magnifyingGlass->activeSelf());
    searchAt(2.0f, 1.5f);
    release(screenOf(engine::vec3(2.0f, 1.5f, -0.1f)));
    runFor(0.4);
    EXPECT_TRUE(near(glass().position(), {2.0f, 1.5f, -2.0f}, 2e-2f))
        << glass().position().x << " " << glass().position().y << " " << glass().position().z;
    EXPECT_TRUE(in(hub->detectParasitic.get())) << "the glass camera sees no parasites there";
}

// The switch comes on the first frame in which the glass camera's line of sight meets
// "BugParent", in the middle of the drag; that press then taps once the 0.2 s move is over.
TEST_F(ParasiteHuntTest, FindingTheParasitesHandsOverToTappingAfterTheCameraMove) {
    searchAt(-0.4f, -1.5f);
    int frame = 0;
    while (!in(hub->parasitic.get()) && frame++ < 60) frames(1);
    ASSERT_TRUE(in(hub->parasitic.get()));
    EXPECT_FALSE(registry->magnifyingGlass->activeSelf());
    EXPECT_EQ(camera->cullingMask, -1);
    EXPECT_FALSE(hub->isMovementCompleted);
    runFor(0.1);
    EXPECT_TRUE(hub->isPressed) << "no tap test while the camera moves";
    runFor(0.15);
    EXPECT_TRUE(hub->isMovementCompleted);
    EXPECT_FALSE(hub->isPressed) << "the press that found them taps once the move is over";
}

TEST_F(ParasiteHuntTest, ATapDropsTheParasiteUnderIt) {
    change(*hub->parasitic);
    press(screenOf("PetRoot/Pet/Bug1"));
    EXPECT_TRUE(bugBody(1)->isKinematic) << "during the 0.2 s move";
    release(screenOf("PetRoot/Pet/Bug1"));
    runFor(0.3);
    press(screenOf("PetRoot/Pet/Bug1"));
    EXPECT_FALSE(bugBody(1)->isKinematic);
    EXPECT_TRUE(component<Bugs>("PetRoot/Pet/Bug1")->released());
    EXPECT_FALSE(hub->isPressed) << "the tap clears the press flag";
    EXPECT_TRUE(bugBody(0)->isKinematic);
}

// Mended: a tap ray that meets an object tagged "Bugs" without the parasite component does nothing.
TEST_F(ParasiteHuntTest, ABugsTagWithoutItsComponentIsIgnored) {
    engine::SceneObject& fake = app.createObject("Fake");
    fake.setTag("Bugs");
    fake.setLayer(10);
    fake.transform().setPosition({2, -2, -0.5f});
    fake.addComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.2f};
    change(*hub->parasitic);
    runFor(0.3);
    press(screenOf(engine::vec3(2, -2, -0.5f)));
    frames(2);
    EXPECT_EQ(logs.count(engine::LogLevel::Info, "Bug Killed!!"), 0u);
}

}  // namespace
}  // namespace pawmend::testing
