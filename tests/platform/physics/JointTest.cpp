/*
 * Hangs one box under another in strong gravity and checks that a joint carries it, then that it
 * falls once the hold is gone. The fixture places a kinematic box at y = 10 and a dynamic one at y
 * = 8. Each test adds a joint to the lower box, runs the simulation, then removes or disables the
 * joint or destroys its connected body. Free fall from rest covers about 9.8 m in half a second,
 * which is what the final limits rely on.
 */
#include <gtest/gtest.h>

#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/SpringJoint.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

class JointTest : public PhysicsTest {
protected:
    JointTest() {
        world().setGravity({0, -78.48f, 0});
        engine::BoxCollider& top = box("Top", {0, 10, 0});
        body(top).isKinematic = true;
        hanging = &box("Hanging", {0, 8, 0});
        body(*hanging);
    }
    // Looks up "Top" at each call, so it works only while that object exists; the last test
    // destroys it and checks height instead.
    float gap() const {
        return glm::distance(app.findObject("Top")->transform().position(), hanging->transform().position());
    }
    engine::BoxCollider* hanging = nullptr;
};

TEST_F(JointTest, ConfigurableJointHoldsBodiesTogetherUntilDestroyed) {
    auto* joint = hanging->object().addComponent<engine::ConfigurableJoint>();
    joint->connectedBody = app.findObject("Top")->getComponent<engine::Rigidbody>();
    // Locking rotation too keeps the box from swinging about the joint, so a 3 m move of the top
    // must give the same 3 m below.
    joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = engine::JointMotion::Locked;
    runFor(1.0);
    EXPECT_NEAR(gap(), 2.0f, 0.05f);

    // The kinematic top moves; the joint drags the other along.
    app.findObject("Top")->transform().setPosition({3, 10, 0});
    runFor(1.0);
    EXPECT_NEAR(hanging->transform().position().x, 3.0f, 0.1f);
    EXPECT_NEAR(gap(), 2.0f, 0.05f);

    joint->destroy();
    runFor(0.5);
    EXPECT_GT(gap(), 5.0f) << "parts once the joint is gone";
}

TEST_F(JointTest, WorldAnchoredJointWithAFreeAxisAndALimitedOne) {
    auto* joint = hanging->object().addComponent<engine::ConfigurableJoint>();
    // With no connectedBody the joint holds to the world where the box starts: y = 8 less the 0.5
    // limit gives 7.5.
    joint->yMotion = engine::JointMotion::Limited;
    joint->linearLimit = 0.5f;
    runFor(1.0);
    EXPECT_NEAR(hanging->transform().position().y, 7.5f, 0.05f) << "drops to the end of its limit";
    EXPECT_NEAR(hanging->transform().position().x, 0.0f, 1e-3f);

    joint->setEnabled(false);
    runFor(0.5);
    EXPECT_LT(hanging->transform().position().y, 0.0f);
}

TEST_F(JointTest, SpringJointStretchesByWeightOverStiffness) {
    auto* spring = hanging->object().addComponent<engine::SpringJoint>();
    spring->connectedBody = app.findObject("Top")->getComponent<engine::Rigidbody>();
    spring->anchor = {0, 1, 0};  // the hanging box's top face; the top box's centre is 1 m above it
    spring->spring = 400.0f;
    spring->damper = 20.0f;
    spring->maxDistance = 1.0f;
    spring->tolerance = 0.0f;
    runFor(4.0);
    // Settles where spring × stretch = m g: 78.48 / 400 ≈ 0.196 beyond the 1 m allowed.
    EXPECT_NEAR(spring->currentDistance(), 1.0f + 78.48f / 400.0f, 0.02f);

    spring->destroy();
    runFor(0.5);
    EXPECT_GT(gap(), 5.0f);
}

TEST_F(JointTest, JointLetsGoWhenItsConnectedBodyIsDestroyed) {
    auto* joint = hanging->object().addComponent<engine::ConfigurableJoint>();
    joint->connectedBody = app.findObject("Top")->getComponent<engine::Rigidbody>();
    runFor(0.5);
    // The joint component itself survives on the hanging box. Falling shows that it does not turn
    // into a world-anchored joint when its body goes.
    app.findObject("Top")->destroy();
    runFor(0.5);
    EXPECT_LT(hanging->transform().position().y, 0.0f);
}

}  // namespace
}  // namespace pawmend::testing
