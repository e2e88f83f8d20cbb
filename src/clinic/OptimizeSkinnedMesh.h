#pragma once
#include "platform/core/Ref.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/SkinnedMeshRenderer.h"

// Gives a dog's skinned body a mesh collider of one baked pose, so ray casts hit the shape the
// player saw when the bake was made. Baking is costly: once before the first frame, and again
// when the tool controller asks.
class OptimizeSkinnedMesh final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<OptimizeSkinnedMesh>& info);

    engine::Ref<engine::SkinnedMeshRenderer> meshRenderer;
    engine::Ref<engine::MeshCollider> _collider;

    // Bakes the renderer's current pose into a new mesh and hands it to the collider; the mesh
    // baked before is dropped.
    void UpdateCollider();

protected:
    void onStart() override;
};
