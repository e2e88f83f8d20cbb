/*
 * Loads scenes from JSON text and checks what reaches the physics components: good values land in
 * their fields and joints find the bodies they name, while bad ones bring a message that tells
 * what is wrong. Some faults stop the load; others let it through and are logged once the scene
 * runs. The last part builds a faulty box in code, where no scene file is involved.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/SpringJoint.h"
#include "platform/scene/SceneManager.h"

namespace pawmend::testing {
namespace {

TEST_F(PhysicsTest, SceneFilesSetPhysicsFields) {
    std::string error;
    ASSERT_TRUE(app.scenes().loadTextNow(R"({"name": "rig", "objects": [
        {"name": "Anchor", "components": [{"type": "BoxCollider", "size": [1, 2, 3], "center": [0, 1, 0]},
                                          {"type": "Rigidbody", "isKinematic": true, "mass": 3}]},
        {"name": "Weight", "layer": 4, "position": [0, -3, 0], "components": [
            {"type": "SphereCollider", "radius": 0.25, "isTrigger": true, "bounciness": 0.5},
            {"type": "CapsuleCollider", "radius": 0.1, "height": 1, "direction": "Z", "collisionGroup": 2},
            {"type": "Rigidbody", "drag": 2, "freezeRotationY": true},
            {"type": "ConfigurableJoint", "connectedBody": "Anchor", "yMotion": "Limited", "linearLimit": 0.5},
            {"type": "SpringJoint", "connectedBody": "Anchor", "spring": 50, "maxDistance": 2}]}]})",
                                         "rig", &error))
        << error;
    // A frame after the load gives the components a chance to report trouble, so the check for
    // logged errors covers more than the parsing.
    frames(1);
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u);
    auto* anchor = app.findObject("Anchor")->getComponent<engine::BoxCollider>();
    EXPECT_EQ(anchor->size, engine::vec3(1, 2, 3));
    EXPECT_TRUE(anchor->attachedRigidbody()->isKinematic);
    engine::SceneObject& weight = *app.findObject("Weight");
    EXPECT_EQ(weight.getComponent<engine::CapsuleCollider>()->direction, engine::CapsuleAxis::Z);
    EXPECT_EQ(weight.getComponent<engine::CapsuleCollider>()->collisionGroup, 2);
    EXPECT_EQ(weight.getComponent<engine::ConfigurableJoint>()->yMotion, engine::JointMotion::Limited);
    // The file names an object, "Anchor", and the joint ends up holding that object's Rigidbody.
    EXPECT_EQ(weight.getComponent<engine::ConfigurableJoint>()->connectedBody.get(), anchor->attachedRigidbody());
    EXPECT_FLOAT_EQ(weight.getComponent<engine::SpringJoint>()->spring, 50.0f);
    // The box's centre lifts it: its top is at 1 + 1.
    const auto hit = world().raycast(engine::vec3(0, 10, 0), {0, -1, 0}, std::nullopt, 1u);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, BadPhysicsValuesAreClearErrors) {
    struct Case {
        const char* components;
        const char* message;  // expected in the log (or the load error)
        // Tells where the message must appear: false means loadTextNow refuses the text and fills
        // error, true means the scene loads and the message is in the log after a frame.
        bool loads;
    };
    // A number out of range by itself, such as a mass of -2, fails the load. Limits that clash
    // with each other, such as minDistance 2 with maxDistance 1, and a normal of zero length load
    // and are logged. The last two cases fail on the joint's target: "Nowhere" is not in the
    // scene, and "Plain" is there but has no Rigidbody.
    const Case cases[] = {
        {R"([{"type": "SphereCollider"}, {"type": "Rigidbody", "mass": -2}])",
         R"(object "Thing", component "Rigidbody", field "mass": must be greater than 0)", false},
        {R"([{"type": "BoxCollider", "size": [1, 0, 1]}])",
         R"(object "Thing", component "BoxCollider", field "size": must be greater than 0)", false},
        {R"([{"type": "SphereCollider", "radius": 0}])", R"(field "radius": must be greater than 0)", false},
        {R"([{"type": "CapsuleCollider", "radius": -1}])", R"(field "radius": must be greater than 0)", false},
        {R"([{"type": "SphereCollider", "friction": -0.5}])", R"(field "friction": must be at least 0)", false},
        {R"([{"type": "BoxCollider", "collisionGroup": -1}])", R"(field "collisionGroup": must be at least 0)", false},
        {R"([{"type": "SpringJoint", "spring": -1}])", R"(field "spring": must be at least 0)", false},
        {R"([{"type": "SpringJoint", "minDistance": 2, "maxDistance": 1}])",
         "SpringJoint.maxDistance is less than minDistance", true},
        {R"([{"type": "PlaneCollider", "normal": [0, 0, 0]}])", "Thing: PlaneCollider.normal must be a direction",
         true},
        {R"([{"type": "SphereCollider"}, {"type": "Rigidbody"}, {"type": "ConfigurableJoint", "connectedBody": "Nowhere"}])",
         "connectedBody", false},
        {R"([{"type": "SphereCollider"}, {"type": "Rigidbody"}, {"type": "ConfigurableJoint", "connectedBody": "Plain"}])",
         "connectedBody", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        // Cleared for each case, so a message logged by an earlier one cannot satisfy this one.
        logs.clear();
        // The same scene is wrapped around each component list. "Plain" has no components and is
        // there for the joint case that names it.
        const std::string text =
            std::string(R"({"name": "bad", "objects": [{"name": "Plain"}, {"name": "Thing", "components": )") +
            c.components + "}]}";
        std::string error;
        const bool loaded = app.scenes().loadTextNow(text, "bad", &error);
        EXPECT_EQ(loaded, c.loads) << error;
        if (c.loads) {
            frames(1);
            EXPECT_TRUE(logs.contains(c.message));
        } else {
            // The message is looked for inside the error, so a case may give just the part about
            // the field.
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        }
    }
    // Made in code, a zero-size box is reported when it is created and stays out of the world.
    logs.clear();
    app.beginConstruction();
    engine::SceneObject& flat = app.createObject("Flat");
    // The size is set while construction is still open, so the zero is in place by the time
    // finishConstruction and the frame run.
    flat.addComponent<engine::BoxCollider>()->size = {1, 0, 1};
    app.finishConstruction();
    frames(1);
    EXPECT_TRUE(logs.contains("Flat: BoxCollider.size must be greater than zero"));
    EXPECT_FALSE(world().raycast(engine::vec3(0, 5, 0), {0, -1, 0}));
}

}  // namespace
}  // namespace pawmend::testing
