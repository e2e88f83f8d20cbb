// What one drag over the clinic does, through pointer input on the UI: machine strokes that shave
// markers and rub off marks, cotton strokes that wipe blood, spike pulls, and whole levels.
#include "clinic/ClinicFixture.h"
#include "platform/time/Time.h"

namespace pawmend::testing {
namespace {

class DragStrokeTest : public ClinicFixture {
protected:
    // A scar level in the razor stage, the camera at the scar view.
    void startScarLevel() {
        build(0);
        runUntil(2.1);
        ASSERT_TRUE(cameraAt(*camPosScar));
    }
    // A press 150 pixels left of the spike, then `count` drag events over it: the hand trails
    // the finger, so the hand vector grows towards +150 pixels.
    void pull(const engine::SceneObject& spikeObject, int count) {
        const engine::vec2 at = screenOf(spikeObject);
        app.input().pushPointer(engine::PointerAction::Down, at - engine::vec2(150, 0));
        frames(1);
        for (int i = 0; i < count; ++i) {
            app.input().pushPointer(engine::PointerAction::Move, at + engine::vec2(i % 2, 0));
            frames(1);
        }
        app.input().pushPointer(engine::PointerAction::Up, at + engine::vec2((count - 1) % 2, 0));
        frames(1);
    }
    engine::vec2 bodyPoint() { return screenOf(engine::vec3(0.5f, -0.2f, 0)); }
};

TEST_F(DragStrokeTest, ShavingEveryMarkerStartsTheCottonStage) {
    startScarLevel();
    rub(*scarMarkers[0], 1);
    EXPECT_FALSE(scarMarkers[0]->activeSelf());
    EXPECT_EQ(manager->shaverCounter, 1);
    EXPECT_EQ(MoveObjectOnGround::state, STT::razor);
    // A hidden marker is hit no more.
    rub(*scarMarkers[0], 3);
    EXPECT_EQ(manager->shaverCounter, 1);

    rub(*scarMarkers[1], 1);
    EXPECT_EQ(manager->shaverCounter, 0);
    EXPECT_EQ(MoveObjectOnGround::state, STT::cotton);
    EXPECT_TRUE(cotton->activeSelf());
    EXPECT_FALSE(machine->activeSelf());
    runFor(0.5);
    EXPECT_TRUE(cameraAt(*camPosCotton));
}

TEST_F(DragStrokeTest, SprayRisesByOneThousandUpToTwoThousandAndStopsOnRelease) {
    startScarLevel();
    const engine::vec2 at = bodyPoint();
    app.input().pushPointer(engine::PointerAction::Down, at + engine::vec2(0, 40));
    frames(1);
    EXPECT_EQ(spray->emissionRateMultiplier, 0.0f);
    for (float expected : {1000.0f, 2000.0f, 2000.0f, 2000.0f}) {
        app.input().pushPointer(engine::PointerAction::Move, at + engine::vec2(expected / 1000.0f, 0));
        frames(1);
        EXPECT_EQ(spray->emissionRateMultiplier, expected);
    }
    EXPECT_NE(controller->dragInput, nullptr);
    app.input().pushPointer(engine::PointerAction::Up, at + engine::vec2(2, 0));
    frames(1);
    EXPECT_EQ(spray->emissionRateMultiplier, 0.0f);
}

TEST_F(DragStrokeTest, MachineFollowsTheBodyAndTurnsAlongThePointersLastFacing) {
    startScarLevel();
    const engine::vec2 at = bodyPoint();
    const engine::vec3 pointerStart = pointerObject->transform().position();
    const auto ground = engine::PhysicsWorld::of(app).raycastFromScreen(at, std::nullopt, bit(kGroundLayer));
    const auto body = engine::PhysicsWorld::of(app).raycastFromScreen(at, std::nullopt, bit(kBodyLayer));
    ASSERT_TRUE(ground && body);
    const engine::vec3 facingBefore = pointerObject->transform().forward();
    drag(at + engine::vec2(0, 40), {at}, false);
    // The marker faces away from where it heads; the machine took the facing it had before.
    EXPECT_TRUE(near(pointerObject->transform().forward(), glm::normalize(pointerStart - ground->point)));
    EXPECT_TRUE(near(machine->transform().up(), -facingBefore));
    runFor(0.2);
    EXPECT_TRUE(near(machine->transform().position(), body->point));
    EXPECT_TRUE(near(pointerObject->transform().position(), ground->point));
    EXPECT_FALSE(near(hand->transform().position(), {at.x, at.y, 0}, 1.0f));
    runFor(0.2);
    EXPECT_TRUE(near(hand->transform().position(), {at.x, at.y, 0}));

    // Standing on the hit point, the marker keeps its facing (and never turns NaN).
    const engine::vec2 next = at + engine::vec2(0, 1);
    const auto nextGround = engine::PhysicsWorld::of(app).raycastFromScreen(next, std::nullopt, bit(kGroundLayer));
    ASSERT_TRUE(nextGround);
    pointerObject->transform().setPosition(nextGround->point);
    const engine::vec3 facing = pointerObject->transform().forward();
    app.input().pushPointer(engine::PointerAction::Move, next);
    frames(1);
    EXPECT_TRUE(near(pointerObject->transform().forward(), facing));
}

TEST_F(DragStrokeTest, CastsAreIndependentAndOnlyTaggedMarkersCount) {
    build(0);
    // Off the body: no machine move, no spray, but the marker is shaved and the pointer moves.
    engine::SceneObject& offBody = object("OffBody", scarRig, {0, 3, -0.4f});
    offBody.setTag("scarDetect");
    box<ScarDetector>(offBody, {0.5f, 0.5f, 0.2f});
    // On the markers' layer but untagged: never counted.
    engine::SceneObject& untagged = object("Untagged", scarRig, {0, -3, -0.4f});
    box<ScarDetector>(untagged, {0.5f, 0.5f, 0.2f});
    runUntil(2.1);
    ASSERT_EQ(manager->shaverCounter, 3);  // the untagged one is not counted

    const engine::vec3 machineBefore = machine->transform().position();
    rub(untagged, 2);
    EXPECT_TRUE(untagged.activeSelf());
    EXPECT_EQ(untagged.layer(), kScarMarkerLayer);
    rub(offBody, 1);
    EXPECT_FALSE(offBody.activeSelf());
    EXPECT_EQ(manager->shaverCounter, 2);
    EXPECT_TRUE(near(machine->transform().position(), machineBefore));
    runFor(0.2);
    EXPECT_GT(pointerObject->transform().position().y, 3.0f);
}

TEST_F(DragStrokeTest, CottonWipesBloodAndReddensItsActiveRenderers) {
    startScarLevel();
    controller->ChangeCottonState();
    runFor(0.5);
    auto colour = [this](const char* path) {
        return app.findObject(path)->getComponent<engine::MeshRenderer>()->material()->colour();
    };
    const engine::Color start = colour("Cotton");
    rub(*bloodPatches[0], 16);
    EXPECT_TRUE(bloodPatches[0]->activeSelf());
    rub(*bloodPatches[0], 1);
    EXPECT_FALSE(bloodPatches[0]->activeSelf());
    EXPECT_EQ(manager->bloodCounter, 1);
    // 17 blood hits: +4/255 red and +1 alpha each, unclamped; the hidden pad is left alone.
    const engine::Color expected = start + engine::Color(17 * 4.0f / 255.0f, 0.0f, 0.0f, 17.0f);
    EXPECT_TRUE(near(engine::vec3(colour("Cotton")), engine::vec3(expected)));
    EXPECT_FLOAT_EQ(colour("Cotton").a, expected.a);
    EXPECT_FLOAT_EQ(colour("Cotton/Pad").r, expected.r);
    EXPECT_FLOAT_EQ(colour("Cotton/HiddenPad").r, start.r);
    EXPECT_TRUE(near(cotton->transform().up(), {0, 0, -1}));
    runFor(0.1);
    EXPECT_NEAR(cotton->transform().position().z, -0.4f, 1e-3f);

    // The bare surface takes the cotton but reddens nothing.
    rub(*app.findObject("Surface"), 1);
    EXPECT_FLOAT_EQ(colour("Cotton").a, expected.a);

    rub(*bloodPatches[1], 17);
    EXPECT_EQ(MoveObjectOnGround::state, STT::spike);
    EXPECT_TRUE(spikeOpen(*tweezers));
}

TEST_F(DragStrokeTest, PullingBothSpikesReturnsTheCameraAndShowsTheGauze) {
    startScarLevel();
    controller->ChangeSpikeState();
    runFor(0.5);
    pull(*tweezers, 60);
    EXPECT_FALSE(tweezers->activeSelf());
    EXPECT_EQ(controller->currentObject.get(), tweezers);
    EXPECT_TRUE(spikeOpen(*tweezers1));
    EXPECT_GT(controller->calculatedVectorDistance.x, 100.0f);

    pull(*tweezers1, 60);
    EXPECT_FALSE(tweezers1->activeSelf());
    EXPECT_EQ(manager->spikeCounter, 0);
    EXPECT_FALSE(gauzeObject->activeSelf());
    runFor(0.8);
    EXPECT_TRUE(cameraAt(*camPosScar));
    EXPECT_TRUE(gauzeObject->activeSelf());
}

TEST_F(DragStrokeTest, InTheEmptyStageADragMovesOnlyTheHand) {
    startScarLevel();
    MoveObjectOnGround::state = STT::empty;
    const engine::vec3 machineAt = machine->transform().position();
    const engine::vec3 pointerAt = pointerObject->transform().position();
    rub(*scarMarkers[0], 5);
    EXPECT_TRUE(scarMarkers[0]->activeSelf());
    EXPECT_EQ(spray->emissionRateMultiplier, 0.0f);
    EXPECT_TRUE(near(machine->transform().position(), machineAt));
    EXPECT_TRUE(near(pointerObject->transform().position(), pointerAt));
    EXPECT_FALSE(near(hand->transform().position(), {0, 0, 0}, 1.0f));
}

// A fresh run leaves the stage at cotton: decal strokes do not look at it.
TEST_F(DragStrokeTest, RubbingTheLastMarkEndsTheDecalLevel) {
    build(2);
    runUntil(1.0);
    ASSERT_EQ(MoveObjectOnGround::state, STT::cotton);
    rub(marks->transform().child(0)->object(), 1);
    EXPECT_EQ(manager->decalCounter, 1);
    rub(marks->transform().child(1)->object(), 1);
    EXPECT_EQ(manager->decalCounter, 0);
    const double last = app.time().time() - kFrame;  // the drag frame, before the release frame
    runUntil(last + 0.8);
    EXPECT_TRUE(cameraAt(*camPosFinisDecal));
    runUntil(last + 1.5 - kFrame);
    EXPECT_FALSE(finishPanel->activeSelf());
    runUntil(last + 1.5);
    EXPECT_TRUE(finishPanel->activeSelf());
}

TEST_F(DragStrokeTest, AWholeScarLevelThroughDragsEndsWithTheFinishPanel) {
    startScarLevel();
    for (engine::SceneObject* marker : scarMarkers) rub(*marker, 1);
    runFor(0.5);
    for (engine::SceneObject* patch : bloodPatches) rub(*patch, 17);
    ASSERT_EQ(MoveObjectOnGround::state, STT::spike);
    runFor(0.5);
    pull(*tweezers, 60);
    pull(*tweezers1, 60);
    runFor(0.8);
    ASSERT_TRUE(gauzeObject->activeSelf());
    runFor(2.5);
    EXPECT_EQ(MoveObjectOnGround::state, STT::empty);
    EXPECT_TRUE(scarDog->getComponent<engine::Animator>()->getBool("isHealed"));
    runFor(2.5);
    EXPECT_TRUE(finishPanel->activeSelf());
    EXPECT_FALSE(logged("rror"));
}

}  // namespace
}  // namespace pawmend::testing
