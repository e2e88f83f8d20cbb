// A rigged cloth whose bones are physics bodies bends on screen, and its pose bakes into a mesh
// collider that ray casts then meet where the cloth is drawn.
#include <gtest/gtest.h>

#include "platform/gl/GlTestScene.h"
#include "platform/gl/GoldenImage.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneManager.h"

namespace pawmend::testing {
namespace {

class ClothRig : public GlScene {
protected:
    // The scene written by scenes/sources/rig.py: a cloth hanging from a rod, tilted away from the
    // camera, its bones joined in chains and let go.
    void SetUp() override {
        GlScene::SetUp();
        if (IsSkipped()) return;
        std::string problem;
        ASSERT_TRUE(app.scenes().loadFileNow(PAWMEND_TEST_DATA_DIR "/scenes/cloth_rig.json", &problem)) << problem;
        app.setRenderer(nullptr);
        app.screen().setDeviceSize(270, 480);
    }
    engine::SkinnedMeshRenderer& cloth() {
        return *app.findObject("Cloth")->getComponent<engine::SkinnedMeshRenderer>();
    }
};

TEST_F(ClothRig, TheClothBendsAsItsBonesSwingDown) {
    ASSERT_TRUE(cloth().skinnedByBones());
    frames(20);  // a third of a second: the chains swing down, the lower rows lagging
    app.setRenderer(renderer.get());
    const std::string problem = compareWithGolden(renderFrame(), "cloth_bent");
    EXPECT_TRUE(problem.empty()) << problem;
}

TEST_F(ClothRig, APoseBakedIntoAMeshColliderIsWhereTheClothIs) {
    frames(20);
    engine::SceneObject& object = cloth().object();
    auto* collider = object.addComponent<engine::MeshCollider>();
    collider->setMesh(cloth().bakeMesh());
    // Near the bottom corner bone, which has swung far from where the sheet was made (tilted
    // towards the camera, its bottom edge at z = -1.3): the collider has the pose, not the sheet.
    const engine::vec3 corner =
        app.findObject("Cloth/Bone_0_3/Bone_1_3/Bone_2_3/Bone_3_3/Bone_4_3")->transform().position();
    engine::PhysicsWorld& world = engine::PhysicsWorld::of(app);
    const engine::vec3 inFront = corner + engine::vec3(-0.05f, 0.05f, -2.0f);
    const auto hit = world.raycast(inFront, engine::vec3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), &object);
    EXPECT_GT(corner.z, 0.0f);
    EXPECT_NEAR(hit->point.z, corner.z, 0.1f) << "the surface between the bones, near the corner";
}

}  // namespace
}  // namespace pawmend::testing
