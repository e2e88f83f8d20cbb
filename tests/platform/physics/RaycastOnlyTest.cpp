#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

// A ray-cast-only collider stays a surface for ray casts and touches nothing: a falling ball passes
// through it as a solid or a trigger, with no callbacks on either side, and turning the flag off at
// run time makes the shape take part again.
TEST_F(PhysicsTest, RaycastOnlyColliderIsSeenByRaysAndTouchesNothing) {
    struct Case {
        const char* what;
        bool trigger;
    };
    const Case cases[] = {{"a solid shape", false}, {"a trigger", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.destroySceneObjectsNow();
        world().setGravity({0, -78.48f, 0});
        floor();
        engine::BoxCollider& shelf = box("Shelf", {0, 2, 0}, {4, 0.5f, 4}, 5);
        shelf.isTrigger = c.trigger;
        shelf.raycastOnly = true;
        auto* shelfRecorder = shelf.object().addComponent<ContactRecorder>();
        engine::SphereCollider& ball = sphere("Ball", {0, 6, 0}, 0.2f);
        body(ball);
        auto* ballRecorder = ball.object().addComponent<ContactRecorder>();

        const auto hit = world().raycast({0, 10, 0}, {0, -1, 0}, std::nullopt, 1u << 5);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object, &shelf.object());
        EXPECT_NEAR(hit->point.y, 2.25f, 1e-3f);

        runFor(1.0);
        EXPECT_NEAR(ball.transform().position().y, 0.2f, 0.05f) << "fell through the shelf onto the floor";
        EXPECT_EQ(shelfRecorder->triggerEnters + shelfRecorder->collisionStays, 0);
        EXPECT_EQ(ballRecorder->triggerEnters, 0);
        EXPECT_EQ(ballRecorder->lastCollision.object, app.findObject("Floor")) << "only the floor touched it";

        shelf.raycastOnly = false;
        ball.transform().setPosition({0, 6, 0});
        ball.attachedRigidbody()->setVelocity(vec3(0.0f));
        runFor(1.0);
        if (c.trigger) {
            EXPECT_EQ(shelfRecorder->triggerEnters, 1) << "a trigger again";
        } else {
            EXPECT_NEAR(ball.transform().position().y, 2.45f, 0.05f) << "lands on the shelf now";
            EXPECT_GT(shelfRecorder->collisionStays, 0);
        }
    }
}

}  // namespace
}  // namespace pawmend::testing
