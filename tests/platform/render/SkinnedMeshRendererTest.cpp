// Baking the pose: the baked mesh is the base mesh plus each blend shape's deltas times its
// weight / 100, and it is a new mesh that later weight changes do not touch.
#include <gtest/gtest.h>

#include "platform/render/MeshGenerators.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/TestApp.h"

namespace {

using engine::Mesh;
using engine::MeshPtr;
using engine::SkinnedMeshRenderer;
using engine::vec3;
using pawmend::testing::TestApp;

// A triangle with two blend shapes of known deltas.
MeshPtr triangle() {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    mesh->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh->indices = {0, 1, 2};
    mesh->blendShapes.push_back({"lift", {{0, 2, 0}, {0, 2, 0}, {0, 0, 0}}, {}});
    mesh->blendShapes.push_back({"push", {{0, 0, 4}, {1, 0, 0}, {0, 0, 0}}, {{0, 0, 2}, {0, 0, 0}, {0, 0, 0}}});
    return mesh;
}

class Baking : public TestApp {
protected:
    Baking() {
        renderer = app.createObject("Dog").addComponent<SkinnedMeshRenderer>();
        renderer->setMesh(triangle());
    }
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(Baking, BakedMeshIsBasePlusWeightedDeltas) {
    struct Case {
        float lift, push;
    };
    for (const Case c : {Case{0, 0}, Case{100, 0}, Case{50, 0}, Case{25, 75}, Case{100, 100}}) {
        SCOPED_TRACE(testing::Message() << "lift " << c.lift << ", push " << c.push);
        renderer->setBlendShapeWeight(0, c.lift);
        renderer->setBlendShapeWeight(1, c.push);
        const MeshPtr baked = renderer->bakeMesh();
        const Mesh& base = *renderer->mesh();
        ASSERT_NE(baked, renderer->mesh());
        ASSERT_EQ(baked->vertexCount(), base.vertexCount());
        EXPECT_EQ(baked->indices, base.indices);
        EXPECT_TRUE(baked->blendShapes.empty());
        for (size_t i = 0; i < base.vertexCount(); ++i) {
            const vec3 expected = base.positions[i] + base.blendShapes[0].positionDeltas[i] * (c.lift / 100) +
                                  base.blendShapes[1].positionDeltas[i] * (c.push / 100);
            EXPECT_NEAR(glm::distance(baked->positions[i], expected), 0.0f, 1e-5f) << "vertex " << i;
            EXPECT_NEAR(glm::length(baked->normals[i]), 1.0f, 1e-5f);
        }
    }
}

TEST_F(Baking, WeightsAreClampedAndUnknownShapesIgnored) {
    EXPECT_TRUE(renderer->setBlendShapeWeight(0, 250));
    EXPECT_FLOAT_EQ(renderer->blendShapeWeight(0), 100);
    EXPECT_TRUE(renderer->setBlendShapeWeight(1, -5));
    EXPECT_FLOAT_EQ(renderer->blendShapeWeight(1), 0);
    const uint64_t revision = renderer->poseRevision();
    EXPECT_FALSE(renderer->setBlendShapeWeight(2, 50));
    EXPECT_FALSE(renderer->setBlendShapeWeight(-1, 50));
    EXPECT_EQ(renderer->poseRevision(), revision);
    EXPECT_FLOAT_EQ(renderer->blendShapeWeight(2), 0);
}

TEST_F(Baking, BakedMeshIsASnapshotAndTheBaseStaysUnchanged) {
    renderer->setBlendShapeWeight(0, 100);
    const MeshPtr baked = renderer->bakeMesh();
    renderer->setBlendShapeWeight(0, 0);
    EXPECT_FLOAT_EQ(baked->positions[0].y, 2.0f);
    EXPECT_FLOAT_EQ(renderer->mesh()->positions[0].y, 0.0f);

    // Baking into an existing mesh reuses it and marks it changed.
    Mesh reused = *baked;
    const uint64_t revision = reused.revision();
    renderer->bakeMesh(reused);
    EXPECT_GT(reused.revision(), revision);
    EXPECT_FLOAT_EQ(reused.positions[0].y, 0.0f);
}

TEST_F(Baking, GeneratorShapesBakeIntoAValidMesh) {
    renderer->setMesh(engine::MeshGenerators().build("blob", {}, "body"));
    renderer->setBlendShapeWeight(renderer->mesh()->blendShapeIndex("squash"), 100);
    const MeshPtr baked = renderer->bakeMesh();
    ASSERT_TRUE(baked->valid());
    EXPECT_NEAR(baked->bounds().size().y, renderer->mesh()->bounds().size().y * 0.6f, 1e-4f);
}

}  // namespace
