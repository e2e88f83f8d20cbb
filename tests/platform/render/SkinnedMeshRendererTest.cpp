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

namespace {

// Two vertices, each on a bone of its own, and one between them on both.
MeshPtr twoBoneStrip() {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0, 0, 0}, {0, -1, 0}, {0, -2, 0}};
    mesh->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh->indices = {0, 1, 2};
    engine::BoneWeights top, middle, bottom;
    top.weights[0] = 1.0f;
    middle.bones[1] = 1;
    middle.weights[0] = middle.weights[1] = 0.5f;
    bottom.bones[0] = 1;
    bottom.weights[0] = 1.0f;
    mesh->boneWeights = {top, middle, bottom};
    mesh->bindPoses = {glm::translate(engine::mat4(1.0f), vec3(0, 0, 0)),
                       glm::translate(engine::mat4(1.0f), vec3(0, 2, 0))};
    return mesh;
}

// A mesh with bone weights follows its bones' world poses, in the renderer's own space: moving a
// bone moves its vertices (a shared vertex half way), moving the renderer with its bones moves
// nothing in its space, and every move changes the pose's revision.
TEST_F(Baking, BonesMoveTheirVerticesInTheRenderersSpace) {
    engine::SceneObject& strip = app.createObject("Strip");
    strip.transform().setPosition({5, 0, 0});
    auto* skinned = strip.addComponent<SkinnedMeshRenderer>();
    skinned->setMesh(twoBoneStrip());
    engine::SceneObject& top = app.createObject("Top", &strip);
    engine::SceneObject& bottom = app.createObject("Bottom", &top);
    bottom.transform().setLocalPosition({0, -2, 0});
    EXPECT_FALSE(skinned->skinnedByBones()) << "no bones set yet";
    skinned->bones = {&top.transform(), &bottom.transform()};
    ASSERT_TRUE(skinned->skinnedByBones());

    auto positions = [&] { return skinned->bakeMesh()->positions; };
    EXPECT_EQ(positions(), (std::vector<vec3>{{0, 0, 0}, {0, -1, 0}, {0, -2, 0}}))
        << "at the bind pose: the mesh as made";

    uint64_t revision = skinned->poseRevision();
    bottom.transform().setLocalPosition({1, -2, 0});
    EXPECT_NE(skinned->poseRevision(), revision);
    EXPECT_EQ(positions(), (std::vector<vec3>{{0, 0, 0}, {0.5f, -1, 0}, {1, -2, 0}}));

    // The whole rig moves and turns with its object: in the renderer's space nothing changes.
    revision = skinned->poseRevision();
    strip.transform().setPosition({-3, 7, 1});
    strip.transform().setEulerAngles({0, 0, 90});
    EXPECT_NE(skinned->poseRevision(), revision);
    const std::vector<vec3> moved = positions();
    EXPECT_LT(glm::distance(moved[2], vec3(1, -2, 0)), 1e-4f);

    // Turning the top bone swings the strip below it; normals turn with it.
    top.transform().setLocalEulerAngles({0, 0, 90});
    const MeshPtr turned = skinned->bakeMesh();
    EXPECT_LT(glm::distance(turned->positions[2], vec3(2, 1, 0)), 1e-4f)
        << turned->positions[2].x << ", " << turned->positions[2].y;
    EXPECT_LT(glm::distance(turned->normals[0], vec3(0, 0, -1)), 1e-4f);
    EXPECT_TRUE(turned->boneWeights.empty()) << "a baked pose is plain";

    skinned->bones.pop_back();
    EXPECT_FALSE(skinned->skinnedByBones()) << "a missing bone: drawn as made";
    EXPECT_EQ(positions(), (std::vector<vec3>{{0, 0, 0}, {0, -1, 0}, {0, -2, 0}}));
}

// The cloth generator: every vertex follows the bones around it with weights that sum to one, and
// at the bind pose (bones where the generator put them) the skinned mesh is the sheet as made.
TEST_F(Baking, TheClothGeneratorRigsASheetToItsBoneGrid) {
    engine::MeshParameters parameters;
    parameters.set("columns", 3);
    parameters.set("rows", 4);
    parameters.set("size", std::vector<float>{1.2f, 1.5f});
    parameters.set("subdivisions", 2);
    const MeshPtr cloth = std::make_shared<Mesh>(engine::MeshGenerators().find("cloth")->build(parameters));
    ASSERT_TRUE(cloth->valid());
    EXPECT_EQ(cloth->bindPoses.size(), 12u);
    EXPECT_EQ(cloth->vertexCount(), 2u * 5u * 7u) << "both faces of a 5 x 7 grid of vertices";
    for (const engine::BoneWeights& w : cloth->boneWeights) {
        EXPECT_NEAR(w.weights[0] + w.weights[1] + w.weights[2] + w.weights[3], 1.0f, 1e-5f);
    }

    engine::SceneObject& sheet = app.createObject("Sheet");
    auto* skinned = sheet.addComponent<SkinnedMeshRenderer>();
    skinned->setMesh(cloth);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            engine::SceneObject& bone = app.createObject("Bone", &sheet);
            bone.transform().setLocalPosition({(c / 2.0f - 0.5f) * 1.2f, -r * 0.5f, 0.0f});
            skinned->bones.emplace_back(&bone.transform());
        }
    }
    const MeshPtr rest = skinned->bakeMesh();
    for (size_t i = 0; i < cloth->vertexCount(); ++i)
        EXPECT_LT(glm::distance(rest->positions[i], cloth->positions[i]), 1e-5f);

    // The bottom row pulled towards the viewer bends the sheet's lower half only.
    for (int c = 0; c < 3; ++c)
        skinned->bones[9 + static_cast<size_t>(c)]->setLocalPosition({(c / 2.0f - 0.5f) * 1.2f, -1.5f, -0.4f});
    const MeshPtr bent = skinned->bakeMesh();
    EXPECT_EQ(bent->positions[0], cloth->positions[0]) << "the top edge stays";
    EXPECT_NEAR(bent->positions[2 * 5 * 7 / 2 - 1].z, -0.4f, 1e-5f) << "the bottom edge comes forward";
}

}  // namespace
