// A collider whose shape cannot be made is built (and reported) once, stays out of the world over
// any number of steps and queries, and is built again as soon as what it is made from changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include <btBulletCollisionCommon.h>

#include "platform/physics/PhysicsFixture.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

// A sphere that counts the shapes it is asked for; zero scale on every axis makes none.
class CountingSphere final : public engine::Collider {
public:
    float radius = 0.5f;
    // Counts attempts, failed ones included, since makeShape raises it before it looks at the
    // scale.
    int builds = 0;

protected:
    std::unique_ptr<btCollisionShape> makeShape(vec3 scale, bool) override {
        ++builds;
        // Remembered before the early return for a zero size, so that a failed build also leaves
        // shapeFieldsChanged false until radius is set to something else.
        builtRadius_ = radius;
        // The largest absolute axis scales the ball, so a single non-zero axis is enough for a
        // shape: scale (0, 2, 0) with radius 0.5 gives 1.0, while (0, 0, 0) gives 0 and no shape.
        const float scaled = radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        if (scaled <= 0.0f) return nullptr;
        return std::make_unique<btSphereShape>(scaled);
    }
    bool shapeFieldsChanged() const override { return radius != builtRadius_; }
    bool validate() const override { return true; }

private:
    float builtRadius_ = 0.0f;
};

// A unit cube's corners around the origin, as triangles.
engine::MeshPtr cube() {
    auto mesh = std::make_shared<engine::Mesh>();
    // Bits 0, 1 and 2 of i pick the sign of x, y and z, so corner 5 (binary 101) is (0.5, -0.5,
    // 0.5). The index list below relies on this numbering, with two triangles for each of the six
    // faces.
    for (int i = 0; i < 8; ++i)
        mesh->positions.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    mesh->indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                     2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return mesh;
}

class ColliderBuildTest : public PhysicsTest {
protected:
    std::optional<engine::RaycastHit> castDown(float x = 0.0f) { return world().raycast(vec3(x, 10, 0), {0, -1, 0}); }
    // A second of steps with a ray cast and a transform sync after each frame.
    void stepsAndQueries() {
        for (int i = 0; i < 60; ++i) {
            frames(1);
            castDown();
            world().syncTransforms();
        }
    }
};

TEST_F(ColliderBuildTest, AShapeThatCannotBeMadeIsTriedOnceUntilItsInputsChange) {
    enum class Change { Nothing, MovedEveryFrame, OtherFieldsTouched };
    for (Change change : {Change::Nothing, Change::MovedEveryFrame, Change::OtherFieldsTouched}) {
        SCOPED_TRACE(static_cast<int>(change));
        app.destroyEverything();
        engine::SceneObject& flat = app.createObject("Flat");
        flat.transform().setLocalScale(vec3(0.0f));
        auto* sphere = flat.addComponent<CountingSphere>();
        engine::Rigidbody& rigidbody = body(*sphere);
        rigidbody.useGravity = false;
        for (int i = 0; i < 60; ++i) {
            frames(1);
            castDown();
            // Neither the position nor the friction and drag below are inputs of the shape, so
            // sixty frames of changing them must not bring a second attempt.
            if (change == Change::MovedEveryFrame) flat.transform().setPosition(vec3(0.0f, 0.01f * i, 0.0f));
            if (change == Change::OtherFieldsTouched) {
                sphere->friction = 0.1f + 0.01f * i;
                rigidbody.drag = 0.01f * i;
            }
        }
        EXPECT_EQ(sphere->builds, 1) << "one attempt for as long as the scale stays zero";
        EXPECT_EQ(sphere->bulletBody(), nullptr);
        EXPECT_FALSE(castDown());
        EXPECT_EQ(rigidbody.velocity(), vec3(0.0f));

        flat.transform().setLocalScale(vec3(1.0f));
        ASSERT_TRUE(castDown()) << "the scale set back builds the shape";
        // The ball has radius 0.5 at scale 1, so its top is half a unit over the object: at 1.09
        // in the moving variant, whose last position is 0.01 * 59 = 0.59.
        EXPECT_NEAR(castDown()->point.y, flat.transform().position().y + 0.5f, 1e-3f);
        EXPECT_EQ(sphere->builds, 2);
    }
}

TEST_F(ColliderBuildTest, EachInputOfAFailedBuildTriesAgain) {
    enum class Input { Scale, Radius, Trigger, Group, MarkChanged };
    for (Input input : {Input::Scale, Input::Radius, Input::Trigger, Input::Group, Input::MarkChanged}) {
        SCOPED_TRACE(static_cast<int>(input));
        app.destroyEverything();
        engine::SceneObject& flat = app.createObject("Flat");
        flat.transform().setLocalScale(vec3(0.0f));
        auto* sphere = flat.addComponent<CountingSphere>();
        steps(10);
        // Ten steps at zero scale must have cost one attempt, so a second one can be put down to
        // the change that follows.
        ASSERT_EQ(sphere->builds, 1);
        switch (input) {
            case Input::Scale:
                flat.transform().setLocalScale(vec3(0.0f, 2.0f, 0.0f));
                break;
            case Input::Radius:
                sphere->radius = 0.25f;
                break;
            case Input::Trigger:
                sphere->isTrigger = true;
                break;
            case Input::Group:
                sphere->collisionGroup = 3;
                break;
            case Input::MarkChanged:
                sphere->markChanged();
                break;
        }
        steps(10);
        EXPECT_EQ(sphere->builds, 2);
        // Each input earns exactly one more attempt over ten steps. Radius, trigger, group and
        // markChanged leave the scale at zero, so that attempt fails again and there is no body;
        // the scale case has one non-zero axis, which is enough for CountingSphere.
        EXPECT_EQ(sphere->bulletBody() != nullptr, input == Input::Scale);
    }
}

TEST_F(ColliderBuildTest, AMeshColliderWithoutAMeshWarnsOnceAndIsBuiltWhenItGetsOne) {
    for (bool dynamic : {false, true}) {
        SCOPED_TRACE(dynamic ? "dynamic" : "static");
        app.destroyEverything();
        logs.clear();
        engine::SceneObject& object = app.createObject("Empty");
        auto* collider = object.addComponent<engine::MeshCollider>();
        if (dynamic) body(*collider).useGravity = false;
        stepsAndQueries();
        // One warning in total for sixty frames, each followed by a ray cast and a transform sync.
        EXPECT_EQ(logs.count(engine::LogLevel::Warning, "Empty: MeshCollider has no usable mesh"), 1u);
        EXPECT_FALSE(castDown());

        collider->setMesh(cube());
        // No frame runs between setMesh and this cast, so the query itself has to pick up the new
        // mesh.
        const auto hit = castDown();
        ASSERT_TRUE(hit) << "the new mesh builds the shape";
        EXPECT_NEAR(hit->point.y, 0.5f, 0.05f);
        stepsAndQueries();
        EXPECT_EQ(logs.count(engine::LogLevel::Warning), 1u);
    }
}

TEST_F(ColliderBuildTest, ABoxScaledToZeroStaysOutAndComesBackWithItsScale) {
    engine::BoxCollider& flat = box("Flat", vec3(0.0f));
    // The size stays valid and just the y scale is zero, which must keep the box out quietly, with
    // neither a warning nor an error.
    flat.transform().setLocalScale(vec3(1.0f, 0.0f, 1.0f));
    stepsAndQueries();
    EXPECT_FALSE(castDown());
    EXPECT_EQ(logs.count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u);
    flat.transform().setLocalScale(vec3(1.0f, 2.0f, 1.0f));
    const auto hit = castDown();
    ASSERT_TRUE(hit);
    // The helper's default size of 1 stretched by 2 puts the top at y = 1.
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace pawmend::testing
