// The hub's pointer callbacks, the on-screen hand, the camera move, and the orbit and shift that
// the hand vector drives.
#include "petcare/InputManager.h"

#include "petcare/StationFixture.h"

namespace pawmend::testing {
namespace {

class InputManagerTest : public StationFixture {
protected:
    void SetUp() override { load(); }
    engine::Transform& hand() { return transformAt("Overlay/Hub/Hand"); }
    engine::Transform& origin() { return transformAt("Overlay/Hub/Origin"); }
};

TEST_F(InputManagerTest, APressRecordsItsEventAndADragTrailsTheHandOver0_4Seconds) {
    const engine::vec3 rest = origin().position();
    press({300, 900});
    ASSERT_NE(hub->downInput, nullptr);
    EXPECT_TRUE(hub->isPressed);
    EXPECT_EQ(hub->dragInput, nullptr) << "a press alone is no drag";
    EXPECT_TRUE(near(origin().position(), rest)) << "outside the needle state the rest point stays";

    moveTo({800, 900});
    ASSERT_NE(hub->dragInput, nullptr);
    runFor(0.2);
    EXPECT_GT(hand().position().x, rest.x);
    EXPECT_LT(hand().position().x, 790.0f);
    runFor(0.25);
    EXPECT_TRUE(near(hand().position(), {800, 900, 0}));
    EXPECT_TRUE(near(hub->calculatedVectorDistance, engine::vec3(800, 900, 0) - rest));
    EXPECT_EQ(hub->handPos, engine::vec2(800, 900));
}

TEST_F(InputManagerTest, AReleaseSendsTheHandBackIn0_3SecondsAndClearsTheEvents) {
    press({300, 900});
    moveTo({800, 900});
    runFor(0.5);
    release({800, 900});
    EXPECT_FALSE(hub->isPressed);
    EXPECT_EQ(hub->downInput, nullptr);
    EXPECT_EQ(hub->dragInput, nullptr);
    EXPECT_EQ(hub->upInput, nullptr);
    runFor(0.25);
    EXPECT_FALSE(near(hand().position(), origin().position()));
    runFor(0.1);
    EXPECT_TRUE(near(hand().position(), origin().position()));
}

TEST_F(InputManagerTest, ClearInputDataLeavesThePressFlag) {
    press({300, 900});
    moveTo({340, 900});
    hub->ClearInputData();
    EXPECT_EQ(hub->downInput, nullptr);
    EXPECT_EQ(hub->dragInput, nullptr);
    EXPECT_TRUE(hub->isPressed);
}

// In the needle state a press moves the rest point there, and it keeps that place afterwards.
TEST_F(InputManagerTest, InTheNeedleStateAPressMovesTheRestPoint) {
    change(*hub->removal);
    press({200, 700});
    EXPECT_TRUE(near(origin().position(), {200, 700, 0}));
    release({200, 700});
    change(*hub->bubbling);
    press({900, 100});
    EXPECT_TRUE(near(origin().position(), {200, 700, 0}));
}

TEST_F(InputManagerTest, TheCameraMoveIsLinearAndReportsItsEnd) {
    const engine::vec3 from = camera->transform().position();
    hub->MoveCameraPosition({0, 4, -6}, {20, 0, 0}, 1.0f);
    EXPECT_FALSE(hub->isMovementCompleted);
    runFor(0.5);
    EXPECT_TRUE(near(camera->transform().position(), (from + engine::vec3(0, 4, -6)) * 0.5f, 2e-2f)) << "linear";
    EXPECT_EQ(logCount("MOVEMENT COMPLETED"), 0);
    runFor(0.5);
    EXPECT_TRUE(hub->isMovementCompleted);
    EXPECT_TRUE(near(camera->transform().position(), {0, 4, -6}));
    EXPECT_NEAR(camera->transform().eulerAngles().x, 20.0f, 1e-2f);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "MOVEMENT COMPLETED"), 1u);
}

// A move started while another runs replaces it: the camera ends where the last one goes, and only
// the last one's end is reported.
TEST_F(InputManagerTest, TheCameraMoveStartedLastWins) {
    hub->MoveCameraPosition({0, 4, -6}, {20, 0, 0}, 2.0f);
    runFor(0.5);
    hub->MoveCameraPosition({3, 1, 2}, {0, 30, 0}, 0.3f);
    runFor(0.2);
    EXPECT_FALSE(hub->isMovementCompleted);
    runFor(0.15);
    EXPECT_TRUE(hub->isMovementCompleted);
    runFor(2.0);
    EXPECT_TRUE(near(camera->transform().position(), {3, 1, 2}));
    EXPECT_NEAR(camera->transform().eulerAngles().y, 30.0f, 1e-2f);
    EXPECT_EQ(logCount("MOVEMENT COMPLETED"), 1);
}

// The orbit turns 1.5 degrees per call at |hand x / 10| degrees per second: a finger right of the
// rest point turns towards lower yaw, left towards higher, none at the rest point.
TEST_F(InputManagerTest, TheOrbitSpeedComesFromTheHandVector) {
    struct Row {
        float offset;
        float yawAfterThreeFrames;  // from 0, after 0.05 s
    };
    for (const Row& row : {Row{100, -0.5f}, Row{-200, 1.0f}, Row{0, 0.0f}}) {
        engine::SceneObject& target = app.createObject("Target");
        app.tweens().kill(hand());
        hand().setPosition(origin().position() + engine::vec3(row.offset, 0, 0));
        frames(1);                       // the hub measures the hand
        hub->RotateController(&target);  // between frames: it counts from the last frame
        frames(3);
        float yaw = target.transform().eulerAngles().y;
        if (yaw > 180.0f) yaw -= 360.0f;
        EXPECT_NEAR(yaw, row.yawAfterThreeFrames, 0.02f) << "offset " << row.offset;
        runFor(1.0);
        yaw = target.transform().eulerAngles().y;
        if (yaw > 180.0f) yaw -= 360.0f;
        EXPECT_NEAR(std::fabs(yaw), row.offset == 0 ? 0.0f : 1.5f, 1e-3f) << "each call turns 1.5 degrees";
        target.destroy();
        frames(1);
    }
}

TEST_F(InputManagerTest, TheShiftMovesAlongWorldXByATenThousandthOfTheHandVector) {
    engine::SceneObject& target = app.createObject("Target");
    for (float offset : {300.0f, -500.0f}) {
        target.transform().setPosition({1, 2, 3});
        hand().setPosition(origin().position() + engine::vec3(offset, 0, 0));
        frames(1);
        hub->MoveController(&target);
        EXPECT_TRUE(near(target.transform().position(), {1 + offset / 10000.0f, 2, 3}, 1e-5f)) << offset;
    }
}

}  // namespace
}  // namespace pawmend::testing
