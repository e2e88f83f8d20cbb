#include "platform/time/Time.h"
#include "rescue/WallForce.h"

#include "rescue/RescueFixture.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

class WallForceTest : public RescueTest {
protected:
    // A ball of mass 5 pressed lightly against a turned wall (with or without WallForce); its
    // velocity after the step that finds the contact and the step after it.
    vec3 ballVelocityAgainstWall(bool pushing) {
        app.destroySceneObjectsNow();
        world().setGravity(vec3(0.0f));
        engine::SceneObject& wall = app.createObject("Wall");
        wall.transform().setEulerAngles({0, 0, 90});                   // up is -x
        wall.addComponent<engine::BoxCollider>()->size = {10, 1, 10};  // thin along its up axis
        if (pushing) wall.addComponent<WallForce>();
        up = wall.transform().up();

        engine::SceneObject& ball = app.createObject("Ball");
        ball.transform().setPosition(up * 0.99f);
        auto* sphere = ball.addComponent<engine::SphereCollider>();
        sphere->radius = 0.5f;
        sphere->friction = 0.0f;
        auto* body = ball.addComponent<engine::Rigidbody>();
        body->mass = kMass;
        for (int i = 0; i < 2; ++i) app.frame(app.time().fixedStep());
        return body->velocity();
    }

    static constexpr float kMass = 5.0f;
    vec3 up{0.0f};
};

TEST_F(WallForceTest, PushesTouchingBodiesAlongItsUpAxisPlusATenthOnEveryAxisEveryStep) {
    const vec3 without = ballVelocityAgainstWall(false);  // the contact alone pushes the ball out a little
    const vec3 with = ballVelocityAgainstWall(true);
    ASSERT_NEAR(up.x, -1.0f, 1e-5f);
    // The first step finds the contact; the force acts over the step after.
    const vec3 expected = (up + vec3(0.1f)) * 125.0f / kMass * static_cast<float>(app.time().fixedStep());
    EXPECT_NEAR(glm::distance(with - without, expected), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace pawmend::testing
