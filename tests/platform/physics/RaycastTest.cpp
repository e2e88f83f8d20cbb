/*
 * Casts rays into the physics world and checks the object, distance, point and normal that come
 * back. RaycastTest lines up three boxes ahead of the origin, and its tests cast along that line
 * while varying the mask and length or changing the boxes between casts. The tests on plain
 * PhysicsTest build their own scenes, for surface normals and for rays that start at a screen
 * pixel. Expected values are worked out by hand from sizes and positions.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/physics/PhysicsFixture.h"
#include "platform/render/Camera.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

// Along +z from the origin: a trigger on layer 3 at z = 2, a box on layer 1 at z = 5 and one on
// layer 2 at z = 8, each 1 m deep (front faces at 1.5, 4.5 and 7.5).
class RaycastTest : public PhysicsTest {
protected:
    // GoogleTest builds a new fixture for each test, so a box that one test moves or destroys is
    // back in place for the next.
    RaycastTest() {
        box("Trigger", {0, 0, 2}, vec3(1.0f), 3).isTrigger = true;
        box("Near", {0, 0, 5}, vec3(1.0f), 1);
        box("Far", {0, 0, 8}, vec3(1.0f), 2);
    }
    std::optional<engine::RaycastHit> castForward(std::optional<float> length = std::nullopt,
                                                  unsigned mask = engine::kAllLayers) {
        return world().raycast(vec3(0.0f), {0, 0, 1}, length, mask);
    }
};

TEST_F(RaycastTest, NearestHitOnTheMaskedLayers) {
    struct Case {
        const char* what;
        unsigned mask;
        std::optional<float> length;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    // Bit n of the mask stands for layer n: ~(1u << 3) drops the trigger and leaves Near first, at
    // 5 - 0.5 = 4.5. That face is within a length of 5 but beyond one of 4, where the cast finds
    // nothing.
    const Case cases[] = {
        {"every layer: the trigger is nearest", engine::kAllLayers, std::nullopt, "Trigger", 1.5f},
        {"trigger's layer masked out", ~(1u << 3), std::nullopt, "Near", 4.5f},
        {"only the far layer", 1u << 2, std::nullopt, "Far", 7.5f},
        {"a layer nobody is on", 1u << 4, std::nullopt, nullptr, 0.0f},
        {"within the length", ~(1u << 3), 5.0f, "Near", 4.5f},
        {"short of the first box", ~(1u << 3), 4.0f, nullptr, 0.0f},
        {"no mask", 0u, std::nullopt, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = castForward(c.length, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        // Ends the test on a miss, before the empty optional would be dereferenced below.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), c.expected);
        EXPECT_EQ(hit->collider->object().name(), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // The ray leaves the origin along a unit +z, so the hit's z equals its distance.
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    }
}

TEST_F(RaycastTest, LayerChangesActivationAndDestructionAreSeenByTheNextCast) {
    engine::SceneObject& trigger = *app.findObject("Trigger");
    engine::SceneObject& nearBox = *app.findObject("Near");
    const unsigned notThree = ~(1u << 3);

    nearBox.setLayer(3);  // now on the masked-out layer
    EXPECT_EQ(castForward(std::nullopt, notThree)->object->name(), "Far");
    nearBox.setLayer(1);
    EXPECT_EQ(castForward(std::nullopt, notThree)->object->name(), "Near");

    trigger.setActive(false);
    EXPECT_EQ(castForward()->object->name(), "Near");
    trigger.setActive(true);
    EXPECT_EQ(castForward()->object->name(), "Trigger");

    trigger.getComponent<engine::BoxCollider>()->setEnabled(false);
    EXPECT_EQ(castForward()->object->name(), "Near");

    nearBox.destroy();
    // Destruction gets a frame before the cast; the changes above are cast against at once.
    frames(1);
    EXPECT_EQ(castForward()->object->name(), "Far");
}

TEST_F(RaycastTest, FollowsTransformsMovedByGameCodeAndTheirScale) {
    engine::SceneObject& farBox = *app.findObject("Far");
    app.findObject("Near")->setActive(false);
    app.findObject("Trigger")->setActive(false);

    farBox.transform().setPosition({0, 0, 10});
    // The front face is half the 1 m depth before the centre: 10 - 0.5 = 9.5, with no frame run
    // since the move.
    EXPECT_NEAR(castForward()->distance, 9.5f, 1e-3f);
    farBox.transform().setLocalScale(vec3(4.0f));  // now 4 m deep: front face at 8
    EXPECT_NEAR(castForward()->distance, 8.0f, 1e-3f);
}

TEST_F(PhysicsTest, NormalsPointBackAtTheRay) {
    box("Box", {0, 0, 0}, vec3(2.0f));
    sphere("Ball", {10, 0, 0}, 1.0f);
    struct Case {
        vec3 origin, direction, normal;
    };
    // A ray at this height, 0.7071, meets the unit ball at x = 10 - 0.7071, where the direction
    // from the centre is (-0.7071, 0.7071, 0).
    const float diagonal = std::sqrt(0.5f);
    const Case cases[] = {
        {{0, 5, 0}, {0, -1, 0}, {0, 1, 0}},
        {{-5, 0, 0}, {1, 0, 0}, {-1, 0, 0}},
        {{0, 0, 5}, {0, 0, -1}, {0, 0, 1}},
        {{10, 5, 0}, {0, -1, 0}, {0, 1, 0}},
        // Grazing the ball at 45 degrees: the normal is the direction from its centre.
        {{10 - 5, diagonal, 0}, {1, 0, 0}, {-diagonal, diagonal, 0}},
    };
    for (const Case& c : cases) {
        const auto hit = world().raycast(c.origin, c.direction);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-3f)
            << "from " << c.origin.x << "," << c.origin.y << "," << c.origin.z;
    }
}

TEST_F(PhysicsTest, CameraRaysThroughTheCornersAndTheCentre) {
    app.screen().setDeviceSize(1080, 1920);
    engine::SceneObject& eye = app.createObject("Eye");
    eye.setTag(std::string(engine::kMainCameraTag));
    eye.transform().setPosition({1, 2, 3});
    eye.transform().setEulerAngles({0, 90, 0});  // looking along +x
    auto* camera = eye.addComponent<engine::Camera>();
    camera->fieldOfView = 90.0f;
    // A wall 10 m ahead, facing the camera.
    box("Wall", {12, 2, 3}, {2, 100, 100});

    const float width = 1080, height = 1920, aspect = width / height;
    struct Case {
        engine::vec2 pixel;
        float ndcX, ndcY;
    };
    const Case cases[] = {
        {{width * 0.5f, height * 0.5f}, 0, 0},
        {{0, 0}, -1, -1},
        {{width, 0}, 1, -1},
        {{0, height}, -1, 1},
        {{width, height}, 1, 1},
    };
    // Taking the axes from the eye spares the test from assuming which world direction is right
    // after the turn. Pixel (0, 0) has ndc (-1, -1) and the aspect is 0.5625, so it lands 5.625 m
    // left of the wall's centre and 10 m below it.
    const vec3 forward = eye.transform().forward(), right = eye.transform().right(), up = eye.transform().up();
    for (const Case& c : cases) {
        const auto hit = world().raycastFromScreen(c.pixel);
        ASSERT_TRUE(hit);
        // tan(45°) = 1: at 10 m ahead the ray has gone 10 × ndc (× aspect sideways).
        const vec3 expected =
            vec3(1, 2, 3) + forward * 10.0f + right * (10.0f * c.ndcX * aspect) + up * (10.0f * c.ndcY);
        EXPECT_NEAR(glm::distance(hit->point, expected), 0.0f, 1e-2f) << c.pixel.x << "," << c.pixel.y;
        EXPECT_EQ(hit->object->name(), "Wall");
    }
    EXPECT_FALSE(world().raycastFromScreen({width * 0.5f, height * 0.5f}, std::nullopt, 1u << 5));
    // The same pixel hit Wall while the camera was enabled; without it there is no ray to cast.
    camera->setEnabled(false);
    EXPECT_FALSE(world().raycastFromScreen({width * 0.5f, height * 0.5f}));
}

}  // namespace
}  // namespace pawmend::testing
