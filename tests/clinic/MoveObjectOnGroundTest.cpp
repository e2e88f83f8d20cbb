// The tool controller: stage switches, camera moves, developer keys, press and release, the
// resolution and the re-bake of the dog's collider on arrival at the scar view.
#include "clinic/MoveObjectOnGround.h"

#include "clinic/ClinicFixture.h"
#include "platform/time/Time.h"

namespace pawmend::testing {
namespace {

using MoveObjectOnGroundTest = ClinicFixture;

// A decal level whose opening camera move is over, so the camera stays until told.
class SettledClinic : public ClinicFixture {
protected:
    // A fatal failure here keeps the test body from running, so no test starts with the camera
    // still on its way.
    void SetUp() override {
        build(2);
        runUntil(1.0);
        ASSERT_TRUE(cameraAt(*camPosDecal));
    }
};

// Position and rotation have separate times because MoveCamera turns for longer than it travels.
// The rotation time must not be the shorter one, since the test checks the whole pose at that
// time.
struct CameraMove {
    const char* operation;  // by name; "" for MoveCameraToPosition(anchor, 0.8)
    const char* anchor;
    double positionTime;
    double rotationTime;
};

// Two rows have no operation name, so the anchor is needed to keep the names unique, as in
// "MoveCameraToPosition_Start" and "MoveCameraToPosition_FinisDecal".
std::string moveName(const ::testing::TestParamInfo<CameraMove>& param) {
    return std::string(*param.param.operation ? param.param.operation : "MoveCameraToPosition") + "_" +
           param.param.anchor;
}

// The camera starts at the decal anchor, which is no row's target, so arriving always takes a real
// move.
class CameraMoveTest : public SettledClinic, public ::testing::WithParamInterface<CameraMove> {};

TEST_P(CameraMoveTest, ReachesTheAnchorAfterEachTweensDuration) {
    const CameraMove& move = GetParam();
    const engine::Transform& target = app.findObject(std::string("Anchors/") + move.anchor)->transform();
    const double start = app.time().time();
    if (*move.operation) {
        // Looking the operation up by name lets a row be plain data; MoveCameraToPosition takes
        // arguments and is called directly.
        controller->classInfo().findOperation(move.operation)->invoke(*controller);
    } else {
        controller->MoveCameraToPosition(&app.findObject(std::string("Anchors/") + move.anchor)->transform(), 0.8f);
    }
    runUntil(start + move.positionTime - kFrame);
    EXPECT_FALSE(near(cameraObject->transform().position(), target.position()));
    runUntil(start + move.positionTime);
    EXPECT_TRUE(near(cameraObject->transform().position(), target.position()));
    // For MoveCamera the position is reached at 0.8 s while the rotation goes on until 1.0 s.
    if (move.rotationTime > move.positionTime) {
        EXPECT_FALSE(sameRotation(cameraObject->transform().rotation(), target.rotation()));
    }
    runUntil(start + move.rotationTime);
    EXPECT_TRUE(cameraAt(target));
}

INSTANTIATE_TEST_SUITE_P(Moves, CameraMoveTest,
                         ::testing::Values(CameraMove{"MoveCamera", "Scar", 0.8, 1.0},
                                           CameraMove{"MoveCamera3", "Cotton", 0.5, 0.5},
                                           CameraMove{"MoveCamera2", "Spike", 0.5, 0.5},
                                           CameraMove{"", "FinisDecal", 0.8, 0.8}, CameraMove{"", "Start", 0.8, 0.8}),
                         moveName);

TEST_F(SettledClinic, MoveCameraToPositionInZeroSecondsArrivesOnTheNextFrame) {
    controller->MoveCameraToPosition(camPosStart, 0.0f);
    frames(1);
    EXPECT_TRUE(cameraAt(*camPosStart));
}

TEST_F(SettledClinic, MoveCameraShowsBlur1AtOnceAndRunsTheMachineOnArrival) {
    controller->MoveCamera();
    EXPECT_TRUE(blur1->activeSelf());
    // blur2 waits for the position tween at 0.8 s, not for the rotation that ends at 1.0 s.
    runUntil(app.time().time() + 0.8 - kFrame);
    EXPECT_FALSE(blur2->activeSelf());
    frames(1);
    EXPECT_TRUE(blur2->activeSelf());
}

// The level starts at the first frame (1/60 s): MoveCamera 1 s later, its position tween done
// 0.8 s after that.
TEST_F(MoveObjectOnGroundTest, ScarViewArrivalBakesTheCurrentPoseIntoTheBodyCollider) {
    build(0);
    // Reads the depth of the collider's surface with a ray along +z that sees the body layer
    // alone. A miss gives 99, which fails the comparison instead of reading an empty hit.
    auto bodyZ = [this] {
        auto hit = engine::PhysicsWorld::of(app).raycast({0.5f, 0.5f, -5}, {0, 0, 1}, std::nullopt, bit(kBodyLayer));
        return hit ? hit->point.z : 99.0f;
    };
    runUntil(1.5);
    // Injured at once: the first bake already has the swollen pose.
    EXPECT_NEAR(bodyZ(), -1.0f, 1e-3f);
    auto* body = scarDog->transform().child(0)->object().getComponent<engine::SkinnedMeshRenderer>();
    // The animator would otherwise be free to replace the weight of 50 set on the next line.
    scarDog->getComponent<engine::Animator>()->setEnabled(false);
    body->setBlendShapeWeight(0, 50.0f);
    // Arrival is due at 1/60 + 1 + 0.8 s, about 1.817 s, so 1.8 s is the last frame before it and
    // the next one bakes. Half the weight then gives half the depth, -0.5.
    runUntil(1.8);
    EXPECT_NEAR(bodyZ(), -1.0f, 1e-3f);  // the collider keeps the baked pose
    EXPECT_FALSE(blur2->activeSelf());
    frames(1);
    EXPECT_TRUE(blur2->activeSelf());
    EXPECT_NEAR(bodyZ(), -0.5f, 1e-3f);
}

TEST_F(MoveObjectOnGroundTest, StageSwitchesShowAndHideTheTools) {
    build(0);
    frames(1);
    EXPECT_TRUE(machine->activeSelf());
    EXPECT_FALSE(cotton->activeSelf());

    controller->ChangeCottonState();
    EXPECT_EQ(MoveObjectOnGround::state, STT::cotton);
    EXPECT_TRUE(cotton->activeSelf());
    EXPECT_FALSE(machine->activeSelf());

    controller->ChangeSpikeState();
    EXPECT_EQ(MoveObjectOnGround::state, STT::spike);
    EXPECT_FALSE(cotton->activeSelf());
    EXPECT_FALSE(machine->activeSelf());
    EXPECT_TRUE(spikeOpen(*tweezers));
    EXPECT_TRUE(spikeClosed(*tweezers1));

    controller->OpenSecondSpike();
    EXPECT_TRUE(spikeClosed(*tweezers));
    EXPECT_TRUE(spikeOpen(*tweezers1));
    // A switched-off spike object stays active.
    EXPECT_TRUE(tweezers->activeSelf());

    // Showing the gauze leaves the stage at spike; it becomes empty when the bandage has finished.
    controller->ChangeGaugeState();
    EXPECT_TRUE(gauzeObject->activeSelf());
    EXPECT_EQ(MoveObjectOnGround::state, STT::spike);
}

TEST_F(MoveObjectOnGroundTest, RazorCameraMoveComesEvenAfterAnEarlyStageSwitch) {
    build(0);
    frames(1);
    // The cotton switch starts its own 0.5 s camera move, but the delayed MoveCamera is not
    // cancelled: it begins about 1 s in and takes the camera away to the scar view.
    controller->ChangeCottonState();  // within the first second
    runUntil(3.0);
    EXPECT_TRUE(cameraAt(*camPosScar));
    EXPECT_TRUE(blur2->activeSelf());
}

class DeveloperKeyTest : public SettledClinic {
protected:
    // Pushes a key-down without a release; the frame that follows handles it.
    void press(engine::Key key) {
        app.input().pushKey(key, true);
        frames(1);
    }
};

// In a decal level too: the stage goes to cotton and the camera to the cotton anchor.
TEST_F(DeveloperKeyTest, HStartsTheCottonStage) {
    press(engine::Key::H);
    EXPECT_EQ(MoveObjectOnGround::state, STT::cotton);
    EXPECT_TRUE(cotton->activeSelf());
    EXPECT_FALSE(machine->activeSelf());
    runFor(0.5);
    // A decal level is already in the cotton stage, so the camera leaving the decal anchor is the
    // clearer sign that the key worked.
    EXPECT_TRUE(cameraAt(*camPosCotton));
}

// J opens the first spike twice; that is the same as once.
TEST_F(DeveloperKeyTest, JStartsTheSpikeStageWithTheFirstSpike) {
    press(engine::Key::J);
    EXPECT_EQ(MoveObjectOnGround::state, STT::spike);
    EXPECT_FALSE(machine->activeSelf());
    EXPECT_FALSE(cotton->activeSelf());
    EXPECT_TRUE(spikeOpen(*tweezers));
    EXPECT_TRUE(spikeClosed(*tweezers1));
    runFor(0.5);
    EXPECT_TRUE(cameraAt(*camPosSpike));
}

TEST_F(DeveloperKeyTest, MAndNSwitchBetweenTheSpikesWithoutChangingTheStage) {
    press(engine::Key::M);
    EXPECT_TRUE(spikeClosed(*tweezers));
    EXPECT_TRUE(spikeOpen(*tweezers1));
    press(engine::Key::N);
    EXPECT_TRUE(spikeOpen(*tweezers));
    EXPECT_TRUE(spikeClosed(*tweezers1));
    EXPECT_EQ(MoveObjectOnGround::state, STT::cotton);
}

// From saved level 2 to 3: a scar level at once.
TEST_F(DeveloperKeyTest, VAdvancesTheSavedLevelAndPreparesIt) {
    press(engine::Key::V);
    EXPECT_EQ(PrefManager::GetCurrentLevel(), 3);
    EXPECT_EQ(Manager::gameState, GameStates::scar);
    EXPECT_EQ(MoveObjectOnGround::state, STT::razor);
    // Preparing the level also swaps the dogs, all within the frame of the key press.
    EXPECT_EQ(controller->currentCharacter.get(), scarDog);
    EXPECT_FALSE(decalDog->activeSelf());
}

// J opens the first spike and M then hands over to the second. Handled the other way round, the
// first would end up open.
TEST_F(SettledClinic, SeveralKeysOnOneFrameAllActInOrder) {
    app.input().pushKey(engine::Key::J, true);
    app.input().pushKey(engine::Key::M, true);
    frames(1);
    EXPECT_EQ(MoveObjectOnGround::state, STT::spike);
    EXPECT_TRUE(spikeClosed(*tweezers));
    EXPECT_TRUE(spikeOpen(*tweezers1));
}

TEST_F(SettledClinic, APressAndReleaseWithoutDragReturnsTheHandAndStopsTheSpray) {
    // The hand is moved away and the spray turned on by hand, so that the release has something to
    // undo without a drag.
    hand->transform().setPosition({400, 700, 0});
    spray->emissionRateMultiplier = 2000.0f;
    const engine::vec2 at{100, 200};
    app.input().pushPointer(engine::PointerAction::Down, at);
    frames(1);
    // The press moves the origin under the finger, and the origin is where the hand returns to on
    // release.
    EXPECT_TRUE(near(origin->transform().position(), {100, 200, 0}));
    ASSERT_NE(controller->downInput, nullptr);
    EXPECT_EQ(controller->downInput->pressPosition, at);

    app.input().pushPointer(engine::PointerAction::Up, at);
    frames(1);
    // All three event pointers must be null after the release frame, including the one for the
    // release itself.
    EXPECT_EQ(controller->downInput, nullptr);
    EXPECT_EQ(controller->upInput, nullptr);
    EXPECT_EQ(controller->dragInput, nullptr);
    EXPECT_EQ(spray->emissionRateMultiplier, 0.0f);
    // The return takes 0.3 s from the release frame, so one frame short of that the hand must
    // still be on its way.
    runFor(0.3 - kFrame);
    EXPECT_FALSE(near(hand->transform().position(), {100, 200, 0}, 0.5f));
    frames(1);
    EXPECT_TRUE(near(hand->transform().position(), {100, 200, 0}));
}

TEST_F(MoveObjectOnGroundTest, HalvesTheDisplaySizeOncePerRun) {
    // Odd sizes show the rounding: 1081 / 2 and 1921 / 2 drop the half and give 540 and 960.
    app.screen().setDeviceSize(1081, 1921);
    build(2);
    frames(1);
    EXPECT_EQ(app.screen().width(), 540);
    EXPECT_EQ(app.screen().height(), 960);
    // A second controller start (a reloaded clinic) halves the display again, not the half.
    object("Again").addComponent<MoveObjectOnGround>();
    // The new controller starts on this frame; halving the current size instead of the device's
    // would give 270 by 480.
    frames(1);
    EXPECT_EQ(app.screen().width(), 540);
    EXPECT_EQ(app.screen().height(), 960);
}

}  // namespace
}  // namespace pawmend::testing
