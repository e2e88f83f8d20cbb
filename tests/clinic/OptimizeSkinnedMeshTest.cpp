// The baked body collider: it keeps the pose of the last bake, and a new bake replaces the mesh.
#include "clinic/OptimizeSkinnedMesh.h"

#include "clinic/ClinicFixture.h"

namespace pawmend::testing {
namespace {

// Sets up one body with a renderer, a collider and the optimizer, then runs a frame so that the
// first bake is done. The tests judge the collider's shape by where a ray meets it: depth 0 at
// weight 0 and -1 at weight 100.
class OptimizeSkinnedMeshTest : public ClinicFixture {
protected:
    void SetUp() override {
        engine::SceneObject& body = object("Body", nullptr, {}, kBodyLayer);
        renderer = skinned(body, 0.0f);
        collider = body.addComponent<engine::MeshCollider>();
        optimizer = body.addComponent<OptimizeSkinnedMesh>();
        frames(1);
    }
    // A miss gives 99, which no depth check here accepts.
    float hitZ() {
        auto hit = engine::PhysicsWorld::of(app).raycast({0.5f, 0.5f, -5}, {0, 0, 1}, std::nullopt, bit(kBodyLayer));
        return hit ? hit->point.z : 99.0f;
    }
    engine::SkinnedMeshRenderer* renderer = nullptr;
    engine::MeshCollider* collider = nullptr;
    OptimizeSkinnedMesh* optimizer = nullptr;
};

TEST_F(OptimizeSkinnedMeshTest, BakesBeforeTheFirstFrameAndKeepsThatPose) {
    ASSERT_NE(collider->mesh(), nullptr);
    EXPECT_NE(collider->mesh(), renderer->mesh());
    // The bake writes the pose into the vertices, so the baked mesh carries no blend shapes.
    EXPECT_TRUE(collider->mesh()->blendShapes.empty());
    EXPECT_NEAR(hitZ(), 0.0f, 1e-4f);
    renderer->setBlendShapeWeight(0, 100.0f);
    frames(2);
    EXPECT_NEAR(hitZ(), 0.0f, 1e-4f);
}

TEST_F(OptimizeSkinnedMeshTest, ABakeSwapsInTheNewPoseAndFreesTheOldMesh) {
    // A weak pointer does not keep the mesh alive, so it expires only if the swap drops the last
    // owner.
    std::weak_ptr<engine::Mesh> old = collider->mesh();
    renderer->setBlendShapeWeight(0, 100.0f);
    optimizer->UpdateCollider();
    EXPECT_NEAR(hitZ(), -1.0f, 1e-4f);
    EXPECT_TRUE(old.expired());
}

TEST_F(OptimizeSkinnedMeshTest, TwoBakesOfOnePoseGiveTheSameShape) {
    renderer->setBlendShapeWeight(0, 30.0f);
    optimizer->UpdateCollider();
    // Holding the first mesh keeps it alive, so the second cannot reuse its address and the
    // pointers can be compared.
    const engine::MeshPtr first = collider->mesh();
    optimizer->UpdateCollider();
    const engine::MeshPtr second = collider->mesh();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->positions, second->positions);
    EXPECT_EQ(first->indices, second->indices);
    EXPECT_NEAR(hitZ(), -0.3f, 1e-4f);
}

TEST_F(ClinicFixture, OptimizeSkinnedMeshWithoutItsPartsLogs) {
    object("Bare").addComponent<OptimizeSkinnedMesh>();
    frames(1);
    EXPECT_TRUE(logged("needs a SkinnedMeshRenderer and a MeshCollider"));
}

}  // namespace
}  // namespace pawmend::testing
