/*
 * Checks that a mesh collider is hit where its current triangles are, whether the mesh is set on
 * it, edited in place or supplied by another component on the same object. squareAt and cube build
 * small meshes by hand, and rays cast through the physics world measure where the resulting shape
 * stands. A dynamic body falling onto a static mesh and a collider with no mesh cover the
 * remaining cases.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/PhysicsFixture.h"
#include "platform/render/MeshSource.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

// A square of side 2 facing -z at depth z, centred on x.
engine::MeshPtr squareAt(float z, float x = 0.0f) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->positions = {{x - 1, -1, z}, {x + 1, -1, z}, {x + 1, 1, z}, {x - 1, 1, z}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// A unit cube's corners around the origin, as triangles.
engine::MeshPtr cube() {
    auto mesh = std::make_shared<engine::Mesh>();
    // The bits of i choose the signs, lowest bit for x: corner 3 is (0.5, 0.5, -0.5). The
    // triangles below are written against this order.
    for (int i = 0; i < 8; ++i)
        mesh->positions.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    mesh->indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                     2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return mesh;
}

class TestMeshSource final : public engine::Component, public engine::MeshSource {
public:
    engine::MeshPtr mesh;
    engine::MeshPtr sourceMesh() const override { return mesh; }
};

TEST_F(PhysicsTest, MeshColliderRebuiltFromANewMeshIsHitWhereTheNewShapeIs) {
    // Same triangles moved (refitted in place), or new triangles (built afresh).
    enum class Change { SetMesh, EditInPlace, SourceMesh, NewTriangles };
    for (Change change : {Change::SetMesh, Change::EditInPlace, Change::SourceMesh, Change::NewTriangles}) {
        SCOPED_TRACE(static_cast<int>(change));
        app.destroyEverything();
        engine::SceneObject& object = app.createObject("Baked");
        TestMeshSource* source = nullptr;
        if (change == Change::SourceMesh) {
            // Added before the collider, which is given no mesh of its own in this variant and has
            // to take the source's.
            source = object.addComponent<TestMeshSource>();
            source->mesh = squareAt(5);
        }
        auto* collider = object.addComponent<engine::MeshCollider>();
        engine::MeshPtr mesh = squareAt(5);
        if (change != Change::SourceMesh) collider->setMesh(mesh);
        // No frame or step runs in this test, so each cast has to see the latest change by itself.
        auto cast = [&](float x) { return world().raycast(vec3(x, 0, 0), {0, 0, 1}); };
        ASSERT_TRUE(cast(0));
        EXPECT_NEAR(cast(0)->distance, 5.0f, 1e-3f);

        switch (change) {
            case Change::SetMesh:
                // The new square spans x from 4 to 6 at depth 8, clear of the old one's -1 to 1 at
                // depth 5, so the casts at 5 and 0 tell the shapes apart.
                collider->setMesh(squareAt(8, 5));
                break;
            case Change::EditInPlace:
                mesh->positions = squareAt(8, 5)->positions;
                // The positions were written straight into the mesh given to the collider earlier,
                // without another setMesh; markChanged announces the edit.
                mesh->markChanged();
                break;
            case Change::SourceMesh:
                source->mesh = squareAt(8, 5);
                break;
            case Change::NewTriangles: {
                engine::MeshPtr split = squareAt(8, 5);
                split->indices = {0, 1, 3, 1, 2, 3};  // the other diagonal
                collider->setMesh(split);
                break;
            }
        }
        const auto hit = cast(5);
        ASSERT_TRUE(hit) << "the new shape";
        EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
        EXPECT_FALSE(cast(0)) << "not the old one";
    }
}

TEST_F(PhysicsTest, MeshColliderOnADynamicBodyFallsAsItsHullAndAStaticOneHoldsIt) {
    world().setGravity({0, -78.48f, 0});
    auto ground = std::make_shared<engine::Mesh>();
    ground->positions = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    ground->indices = {0, 2, 1, 0, 3, 2};
    app.createObject("Ground").addComponent<engine::MeshCollider>()->setMesh(ground);

    engine::SceneObject& falling = app.createObject("Falling");
    falling.transform().setPosition({0, 5, 0});
    falling.addComponent<engine::MeshCollider>()->setMesh(cube());
    falling.addComponent<engine::Rigidbody>();
    runFor(2.0);
    // The cube starts with its underside at 4.5 and needs about 0.34 s to drop that far, so two
    // seconds leave it time to settle with its centre half a unit over the ground.
    EXPECT_NEAR(falling.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, MeshColliderWithoutAMeshStaysOut) {
    app.createObject("Empty").addComponent<engine::MeshCollider>();
    EXPECT_FALSE(world().raycast(vec3(0, 0, -5), {0, 0, 1}));
    EXPECT_TRUE(logs.contains("Empty: MeshCollider has no usable mesh"));
}

}  // namespace
}  // namespace pawmend::testing
