// The plane collider: an endless surface through the object's position (and centre) facing its
// normal, held in place by the transform's rotation and scale; static only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/PlaneCollider.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

bool near(vec3 a, vec3 b, float tolerance) { return glm::distance(a, b) <= tolerance; }

TEST_F(PhysicsTest, APlaneIsWhereItsTransformCentreAndNormalPutIt) {
    struct Case {
        const char* name;
        vec3 position, euler, scale, center, normal;
    };
    // The centre goes through the transform: -1 + 1 puts the sand top at y = 0, a y scale of 2
    // lifts the centre (0, 1, 0) to 2, and the wall's -0.5 puts it at x = 2.5.
    const Case cases[] = {
        {"floor", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 1, 0}},
        {"sand top from its centre", {0, -1, 3}, {0, 0, 0}, {1, 1, 1}, {0, 1, 0}, {0, 1, 0}},
        {"scaled centre", {0, 0, 0}, {0, 0, 0}, {1, 2, 1}, {0, 1, 0}, {0, 1, 0}},
        {"wall facing -x", {3, 1, 5}, {0, 0, 0}, {1, 1, 1}, {-0.5f, 0, 0}, {-1, 0, 0}},
        {"turned wall", {3, 1, 5}, {0, 30, 0}, {1, 1, 1}, {-0.5f, 0, 0}, {-1, 0, 0}},
        {"tilted floor", {0, 0, 0}, {20, 0, 10}, {1, 1, 1}, {0, 0, 0}, {0, 1, 0}},
        {"slanted normal under a stretch", {0, 0, 0}, {0, 0, 0}, {2, 1, 1}, {0, 0, 0}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.destroyEverything();
        engine::SceneObject& object = app.createObject("Plane");
        object.transform().setPosition(c.position);
        object.transform().setEulerAngles(c.euler);
        object.transform().setLocalScale(c.scale);
        auto* plane = object.addComponent<engine::PlaneCollider>();
        plane->center = c.center;
        plane->normal = c.normal;

        const vec3 onPlane = object.transform().transformPoint(c.center);
        // A normal is divided by the scale, where a point is multiplied, or it would no longer
        // stand square to the stretched surface: (1, 1, 0) under (2, 1, 1) becomes (0.5, 1, 0),
        // about (0.45, 0.89, 0) at length 1. The rotation comes after the scale.
        const vec3 facing = glm::normalize(object.transform().rotation() * glm::normalize(c.normal / c.scale));
        // Any direction along the plane: it is endless, so a ray far from the object hits it too.
        const vec3 along =
            glm::normalize(glm::cross(facing, glm::abs(facing.x) < 0.9f ? vec3(1, 0, 0) : vec3(0, 0, 1)));
        for (float sideways : {0.0f, 2.0f, 40.0f}) {
            const vec3 target = onPlane + along * sideways;
            // The ray starts 5 units off on the side the plane faces and runs against the normal,
            // so it should meet the plane at target whatever the tilt.
            const auto hit = world().raycast(target + facing * 5.0f, -facing);
            ASSERT_TRUE(hit) << sideways;
            EXPECT_TRUE(near(hit->point, target, 0.02f))
                << sideways << ": " << hit->point.x << ", " << hit->point.y << ", " << hit->point.z;
            EXPECT_TRUE(near(hit->normal, facing, 1e-3f)) << sideways;
            EXPECT_EQ(hit->object, &object);
        }
    }
}

TEST_F(PhysicsTest, BodiesFallAndRestOnAPlaneFloor) {
    world().setGravity({0, -78.48f, 0});
    engine::SceneObject& sand = app.createObject("Sand");
    sand.transform().setPosition({0, -1, 0});
    sand.addComponent<engine::PlaneCollider>()->center = {0, 1, 0};
    engine::Rigidbody& ball = body(sphere("Ball", {0, 4, 0}, 0.5f));
    engine::Rigidbody& crate = body(box("Crate", {3, 6, 0}));
    runFor(2.0);
    // Both shapes reach half a unit below their centres and the plane lies at -1 + 1 = 0, so both
    // come to rest at 0.5.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    // A ball still falling could be near the right height at this moment; the low speed shows that
    // it has settled.
    EXPECT_LT(glm::length(ball.velocity()), 0.1f);
}

// A scale with a zero axis leaves no plane (it stays out of the world); flattened or stretched
// ones keep it facing its normal.
TEST_F(PhysicsTest, APlaneScaledFlatStaysOutAndAStretchedOneFacesItsNormal) {
    struct Case {
        vec3 scale;
        bool built;
    };
    // Both scales that build a plane turn the normal (0.2, 1, 0) into nearly the same direction,
    // almost straight up: 0.2 against 1000 for the flattened one, 0.0002 against 1 for the
    // stretched one.
    const Case cases[] = {{{1, 0, 1}, false}, {{0, 1, 1}, false}, {{1, 1e-3f, 1}, true}, {{1e3f, 1, 1e3f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{c.scale.x, c.scale.y, c.scale.z}));
        app.destroyEverything();
        engine::SceneObject& object = app.createObject("Plane");
        object.transform().setLocalScale(c.scale);
        object.addComponent<engine::PlaneCollider>()->normal = {0.2f, 1.0f, 0.0f};
        const auto hit = world().raycast(vec3(0.5f, 5, 0), {0, -1, 0});
        ASSERT_EQ(hit.has_value(), c.built);
        if (hit) {
            const vec3 facing = glm::normalize(vec3(0.2f, 1.0f, 0.0f) / c.scale);
            // The dot product of two unit vectors is 1 when they point the same way, so this
            // compares direction in one number.
            EXPECT_NEAR(glm::dot(hit->normal, facing), 1.0f, 1e-3f);
        }
    }
}

TEST_F(PhysicsTest, APlaneWithARigidbodyStaysOutWithOneWarning) {
    engine::SceneObject& object = app.createObject("Moving");
    object.addComponent<engine::PlaneCollider>();
    auto* rigidbody = object.addComponent<engine::Rigidbody>();
    // Even a kinematic body, which forces do not move, is enough to keep the plane out.
    rigidbody->isKinematic = true;
    runFor(1.0);
    EXPECT_FALSE(world().raycast(vec3(0, 5, 0), {0, -1, 0}));
    // One warning over a whole second, so the refusal is not reported again at each step.
    EXPECT_EQ(logs.count(engine::LogLevel::Warning, "Moving: PlaneCollider cannot move with a rigid body"), 1u);

    // Removing the body is the sole change here: the collider itself is not touched, and after one
    // frame the plane is expected back at y = 0.
    rigidbody->destroy();
    frames(1);
    const auto hit = world().raycast(vec3(0, 5, 0), {0, -1, 0});
    ASSERT_TRUE(hit) << "a static plane once the body is gone";
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace pawmend::testing
