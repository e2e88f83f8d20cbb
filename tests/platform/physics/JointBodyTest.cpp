// What cloth builders lean on: a joint brings its rigid body, a configurable joint's default
// motions (a ball joint: it holds its place and turns), and a sphere collider changed at run time.
#include <gtest/gtest.h>

#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/SpringJoint.h"
#include "platform/scene/SceneManager.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

class JointBody : public PhysicsTest {};

// A joint added in code to an object without a body has one with the defaults as soon as the
// call returns (also while a scene is still being built), so the next joint can connect to it.
TEST_F(JointBody, AJointAddedInCodeBringsItsRigidBody) {
    app.beginConstruction();
    engine::SceneObject& link = app.createObject("Link");
    auto* joint = link.addComponent<engine::ConfigurableJoint>();
    engine::Rigidbody* body = link.getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(link.getComponents<engine::Rigidbody>().size(), 1u);
    EXPECT_EQ(link.components().front().get(), body) << "the body comes before the joint";
    EXPECT_EQ(body->mass, 1.0f);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);

    engine::SceneObject& next = app.createObject("Next", &link);
    next.addComponent<engine::SpringJoint>()->connectedBody = body;
    EXPECT_NE(next.getComponent<engine::Rigidbody>(), nullptr);
    link.addComponent<engine::SpringJoint>();  // a second joint finds the body there already
    EXPECT_EQ(link.getComponents<engine::Rigidbody>().size(), 1u);
    app.finishConstruction();
    EXPECT_EQ(joint->connectedBody.get(), nullptr);
}

// In a scene file the body may come after the joint or be left out: one body either way, with
// the file's values when it lists one.
TEST_F(JointBody, ASceneFileGetsOneBodyPerJointedObject) {
    std::string error;
    ASSERT_TRUE(app.scenes().loadTextNow(R"({"name": "chain", "objects": [
        {"name": "Listed", "components": [{"type": "ConfigurableJoint"}, {"type": "Rigidbody", "mass": 2},
                                          {"type": "SphereCollider"}]},
        {"name": "LeftOut", "components": [{"type": "SpringJoint", "connectedBody": "Listed"}, {"type": "SphereCollider"}]}]})",
                                         "chain.json", &error))
        << error;
    engine::SceneObject& listed = *app.findObject("Listed");
    ASSERT_EQ(listed.getComponents<engine::Rigidbody>().size(), 1u);
    EXPECT_EQ(listed.getComponent<engine::Rigidbody>()->mass, 2.0f);
    engine::SceneObject& leftOut = *app.findObject("LeftOut");
    ASSERT_EQ(leftOut.getComponents<engine::Rigidbody>().size(), 1u);
    EXPECT_EQ(leftOut.getComponent<engine::SpringJoint>()->connectedBody.get(),
              listed.getComponent<engine::Rigidbody>());
}

// By default a configurable joint locks the three linear axes and frees the three angular ones: a
// body anchored to the world stays where it is under gravity but turns when pushed.
TEST_F(JointBody, AConfigurableJointByDefaultHoldsItsPlaceAndTurns) {
    engine::BoxCollider& piece = box("Piece", {1, 5, 0}, {1, 0.2f, 0.2f});
    engine::Rigidbody& rigidbody = body(piece);
    const auto* joint = piece.object().addComponent<engine::ConfigurableJoint>();
    for (engine::JointMotion motion : {joint->xMotion, joint->yMotion, joint->zMotion})
        EXPECT_EQ(motion, engine::JointMotion::Locked);
    for (engine::JointMotion motion : {joint->angularXMotion, joint->angularYMotion, joint->angularZMotion})
        EXPECT_EQ(motion, engine::JointMotion::Free);
    steps(2);
    rigidbody.addTorque({0, 0, 40}, engine::ForceMode::Impulse);
    runFor(0.5);
    EXPECT_LT(glm::distance(piece.transform().position(), vec3(1, 5, 0)), 0.01f);
    EXPECT_LT(std::abs(glm::dot(piece.transform().rotation(), engine::quat(1, 0, 0, 0))), 0.99f) << "it turned";
}

// A kinematic trigger sphere made small, solid and dynamic at run time (as a cloth opening does)
// falls and comes to rest on the floor at its new radius.
TEST_F(JointBody, ASphereMadeSmallSolidAndDynamicAtRunTimeLandsOnItsNewRadius) {
    floor();
    engine::SphereCollider& piece = sphere("Piece", {0, 2, 0}, 0.4f);
    piece.isTrigger = true;
    engine::Rigidbody& rigidbody = body(piece);
    rigidbody.isKinematic = true;
    runFor(0.3);
    EXPECT_EQ(piece.transform().position().y, 2.0f);

    piece.radius = 0.01f;
    piece.isTrigger = false;
    rigidbody.isKinematic = false;
    runFor(1.5);
    EXPECT_NEAR(piece.transform().position().y, 0.01f, 0.005f);
}

}  // namespace
}  // namespace pawmend::testing
