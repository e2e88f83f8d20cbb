/*
 * Runs rigid bodies through simulated time and checks where they end up, how fast they move and
 * whether they sleep. Each test sets gravity or keeps the default, builds bodies with the
 * fixture's helpers, advances with frames, runFor or app.frame, and compares the result with
 * hand-worked mechanics. Impulses are read back at once, while plain forces and gravity need a
 * step to show.
 */
#include <gtest/gtest.h>

#include <functional>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsFixture.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

constexpr vec3 kHeavyGravity{0.0f, -78.48f, 0.0f};

// From 30 m the bodies reach the floor at about sqrt(2 × 78.48 × 30) = 69 m/s. That is 0.7 m in a
// hundredth of a second, more than the 0.5 m box is deep, so a check of overlap at separate
// moments alone could miss the floor.
TEST_F(PhysicsTest, BodiesFallAndRestOnAStaticFloorWithoutTunnelling) {
    struct Case {
        const char* shape;
        // A builder rather than a finished collider, because the loop clears the world before each
        // case and would wipe anything made up front.
        std::function<engine::Collider&()> make;
        float restingHeight;  // of the centre above the floor
    };
    const Case cases[] = {
        {"box",
         [this]() -> engine::Collider& {
             return box("Body", {0, 30, 0}, vec3(0.5f));
         },
         0.25f},
        {"small sphere",
         [this]() -> engine::Collider& {
             return sphere("Body", {0, 30, 0}, 0.1f);
         },
         0.1f},
        {"capsule",
         [this]() -> engine::Collider& {
             engine::SceneObject& o = app.createObject("Body");
             o.transform().setPosition({0, 30, 0});
             auto* capsule = o.addComponent<engine::CapsuleCollider>();
             capsule->radius = 0.2f;
             capsule->height = 1.0f;
             capsule->direction = engine::CapsuleAxis::X;  // lying down, so it rests on its side
             return *capsule;
         },
         0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        app.destroyEverything();
        world().setGravity(kHeavyGravity);
        floor(0.1f);
        engine::Collider& collider = c.make();
        engine::Rigidbody& rigidbody = body(collider);
        // Free fall covers 0.5 × 78.48 × 0.3² = 3.5 m, which puts the centre near 26.5, just under
        // the bound of 27.
        runFor(0.3);
        EXPECT_LT(collider.transform().position().y, 27.0f) << "falls";
        // The whole fall takes about 0.87 s, so some two of the three seconds are left for
        // settling.
        runFor(2.7);
        EXPECT_NEAR(collider.transform().position().y, c.restingHeight, 0.03f) << "rests on the floor";
        EXPECT_NEAR(glm::length(rigidbody.velocity()), 0.0f, 0.1f);
    }
}

TEST_F(PhysicsTest, KinematicSwitchWorksBothWays) {
    world().setGravity(kHeavyGravity);
    engine::BoxCollider& held = box("Held", {0, 10, 0});
    engine::Rigidbody& rigidbody = body(held);
    rigidbody.isKinematic = true;
    runFor(0.5);
    EXPECT_FLOAT_EQ(held.transform().position().y, 10.0f) << "a kinematic body does not fall";

    rigidbody.setKinematic(false);
    // A quarter of a second drops the box about 2.5 m and brings it to roughly -19.6 m/s, well
    // past both bounds.
    runFor(0.25);
    EXPECT_LT(held.transform().position().y, 9.0f) << "falls once dynamic";
    EXPECT_LT(rigidbody.velocity().y, -5.0f);

    rigidbody.setKinematic(true);
    // The reference position is taken after one frame as a kinematic body, so the exact comparison
    // below covers only the time after the switch.
    frames(1);
    const vec3 heldAt = held.transform().position();
    runFor(0.5);
    EXPECT_EQ(held.transform().position(), heldAt) << "holds once kinematic again";
    EXPECT_EQ(rigidbody.velocity(), vec3(0.0f));

    // Game code moves a kinematic body; casts and contacts see it there.
    held.transform().setPosition({0, 3, 0});
    // No frame runs between the move and the cast. The 1 m box centred at 3 has its top at 3.5.
    const auto hit = world().raycast(vec3(0, 10, 0), {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f);
}

TEST_F(PhysicsTest, ImpulseChangesVelocityByImpulseOverMass) {
    world().setGravity(vec3(0.0f));
    struct Case {
        float mass;
        vec3 impulse;
    };
    // The velocity is read with no step in between. For 0.25 kg the impulse (1, -2, 0.5) gives (4,
    // -8, 2).
    const Case cases[] = {{1.0f, {3, 0, 0}}, {2.0f, {0, 4, 0}}, {0.25f, {1, -2, 0.5f}}};
    for (const Case& c : cases) {
        engine::Rigidbody& rigidbody = body(sphere("Ball", {0, 0, 0}), c.mass);
        rigidbody.addForce(c.impulse, engine::ForceMode::Impulse);
        EXPECT_NEAR(glm::distance(rigidbody.velocity(), c.impulse / c.mass), 0.0f, 1e-4f) << "mass " << c.mass;
        // Clears the origin, where the next ball is placed; the frame lets the destruction happen
        // first.
        rigidbody.object().destroy();
        frames(1);
    }
}

TEST_F(PhysicsTest, TorqueImpulseChangesSpinByImpulseOverInertia) {
    world().setGravity(vec3(0.0f));
    // A solid ball: I = 2/5 m r² = 0.2 for m = 2, r = 0.5.
    engine::Rigidbody& ball = body(sphere("Ball", {0, 0, 0}, 0.5f), 2.0f);
    // 1 / 0.2 gives 5 rad/s about y.
    ball.addTorque({0, 1, 0}, engine::ForceMode::Impulse);
    EXPECT_NEAR(glm::distance(ball.angularVelocity(), vec3(0, 5, 0)), 0.0f, 1e-3f);
    ball.freezeRotationY = true;
    ball.setAngularVelocity(vec3(0.0f));
    // A frame separates setting the flag from the next impulse, so the test does not cover an
    // impulse given in the same frame.
    frames(1);
    ball.addTorque({0, 1, 0}, engine::ForceMode::Impulse);
    EXPECT_EQ(ball.angularVelocity(), vec3(0.0f)) << "a frozen axis does not turn";
}

TEST_F(PhysicsTest, ForcesActOverTheNextStepAndRelativeOnesAlongTheBodyAxes) {
    world().setGravity(vec3(0.0f));
    engine::Rigidbody& rigidbody = body(box("Crate", {0, 0, 0}), 2.0f);
    rigidbody.transform().setEulerAngles({0, 90, 0});  // local forward is world +x
    // 6 along local forward over 2 kg is 3 m/s along world +x, read from the turned transform
    // before any step.
    rigidbody.addRelativeForce({0, 0, 6}, engine::ForceMode::Impulse);
    EXPECT_NEAR(glm::distance(rigidbody.velocity(), vec3(3, 0, 0)), 0.0f, 1e-4f);

    rigidbody.setVelocity(vec3(0.0f));
    const double step = app.time().fixedStep();
    rigidbody.addForce({0, 10, 0});  // newtons, for one step
    // The frame lasts exactly one fixed step, so the force acts once: 5 m/s² × step, or 0.1 m/s if
    // the step were 0.02 s.
    app.frame(step);
    EXPECT_NEAR(rigidbody.velocity().y, 10.0f / 2.0f * static_cast<float>(step), 1e-4f);
    app.frame(step);
    EXPECT_NEAR(rigidbody.velocity().y, 10.0f / 2.0f * static_cast<float>(step), 1e-4f) << "forces do not linger";

    // VelocityChange ignores the mass: the 2 kg crate gains the full 1 m/s, where an impulse would
    // give 0.5.
    rigidbody.addForce({0, 0, 1}, engine::ForceMode::VelocityChange);
    EXPECT_NEAR(rigidbody.velocity().z, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, DragConstraintsAndGravityFlag) {
    world().setGravity(kHeavyGravity);
    engine::Rigidbody& free = body(sphere("Free", {0, 100, 0}));
    engine::Rigidbody& draggy = body(sphere("Draggy", {5, 100, 0}));
    draggy.drag = 5.0f;
    engine::Rigidbody& floating = body(sphere("Floating", {10, 100, 0}));
    floating.useGravity = false;
    engine::Rigidbody& rail = body(sphere("Rail", {15, 100, 0}));
    rail.freezePositionY = true;
    // Without drag the speed reaches about 39 m/s, so the draggy ball must stay slower than about
    // 19.6.
    runFor(0.5);
    EXPECT_LT(free.velocity().y, -30.0f);
    EXPECT_GT(draggy.velocity().y, free.velocity().y * 0.5f) << "drag slows the fall";
    EXPECT_FLOAT_EQ(floating.transform().position().y, 100.0f);
    EXPECT_FLOAT_EQ(rail.transform().position().y, 100.0f);
}

TEST_F(PhysicsTest, BouncinessDecidesWhetherABallComesBackUp) {
    world().setGravity(kHeavyGravity);
    for (float bounciness : {0.0f, 1.0f}) {
        app.destroyEverything();
        floor().bounciness = bounciness;
        engine::SphereCollider& ball = sphere("Ball", {0, 3, 0}, 0.25f);
        // Floor and ball share one value, so the outcome does not hang on how the two are
        // combined.
        ball.bounciness = bounciness;
        engine::Rigidbody& rigidbody = body(ball);
        float highestAfterImpact = 0.0f;
        bool landed = false;
        for (int i = 0; i < 90; ++i) {
            frames(1);
            // Heights count only after the ball has first moved upwards; otherwise the drop from 3
            // m would pass for a bounce. A ball that never rebounds leaves the maximum at 0.
            if (rigidbody.velocity().y > 0.5f) landed = true;
            if (landed) highestAfterImpact = std::max(highestAfterImpact, ball.transform().position().y);
        }
        if (bounciness > 0.0f)
            EXPECT_GT(highestAfterImpact, 2.0f);
        else
            EXPECT_LT(highestAfterImpact, 0.5f);
    }
}

TEST_F(PhysicsTest, GravityKeepsItsValueAcrossSceneLoads) {
    world().setGravity(kHeavyGravity);
    std::string error;
    ASSERT_TRUE(app.scenes().loadTextNow(R"({"name": "next", "objects": [{"name": "Ball", "position": [0, 10, 0],
        "components": [{"type": "SphereCollider"}, {"type": "Rigidbody"}]}]})",
                                         "next", &error))
        << error;
    frames(1);
    EXPECT_EQ(world().gravity(), kHeavyGravity);
    engine::Rigidbody* rigidbody = app.findComponent<engine::Rigidbody>();
    ASSERT_TRUE(rigidbody);
    // The frame above may already have added speed, so only the gain is compared: 78.48 × 0.25 =
    // 19.62 m/s.
    const float before = rigidbody->velocity().y;
    runFor(0.25);
    EXPECT_NEAR(rigidbody->velocity().y - before, -78.48f * 0.25f, 0.1f);
}

// A new gravity wakes the bodies that move and leaves the static floor asleep: a floor woken once
// would stay awake for good, and every body sleeping on it would be tested against it each step.
TEST_F(PhysicsTest, ANewGravityWakesMovingBodiesAndLeavesStaticOnesAsleep) {
    engine::BoxCollider& ground = floor();
    engine::Rigidbody& resting = body(box("Resting", {0, 0.5f, 0}));
    runFor(3.0);
    // Waking proves nothing unless the box was asleep first, so the test stops here if it was not.
    ASSERT_TRUE(resting.sleeping());
    const btRigidBody* floorBody = ground.bulletBody();
    ASSERT_NE(floorBody, nullptr);
    EXPECT_FALSE(floorBody->isActive());

    world().setGravity(kHeavyGravity);
    // Checked before any frame runs: setGravity itself has to wake the body.
    EXPECT_FALSE(resting.sleeping()) << "woken to feel the new gravity";
    EXPECT_FALSE(floorBody->isActive());
    runFor(3.0);
    EXPECT_TRUE(resting.sleeping()) << "and asleep again on the floor";
    // Three seconds under an awake, then settling, box must not have woken the floor either.
    EXPECT_FALSE(floorBody->isActive());
    EXPECT_NEAR(resting.transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace pawmend::testing
