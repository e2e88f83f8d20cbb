/*
 * Looks up the renderer and collider on its own object at start, then rebuilds the collider's mesh
 * on each UpdateCollider call.
 */
#include "clinic/OptimizeSkinnedMesh.h"

#include <memory>

#include "platform/core/App.h"

void OptimizeSkinnedMesh::Describe(engine::ClassInfo<OptimizeSkinnedMesh>& info) {
    info.operation("UpdateCollider", &OptimizeSkinnedMesh::UpdateCollider);
}

void OptimizeSkinnedMesh::onStart() {
    _collider = getComponent<engine::MeshCollider>();
    meshRenderer = getComponent<engine::SkinnedMeshRenderer>();
    UpdateCollider();
}

void OptimizeSkinnedMesh::UpdateCollider() {
    if (!meshRenderer || !_collider) {
        app().log().error("OptimizeSkinnedMesh on \"" + object().path() +
                          "\" needs a SkinnedMeshRenderer and a MeshCollider on its object");
        return;
    }
    // A new mesh for each bake leaves the one the collider still holds unaltered until the swap
    // below.
    auto baked = std::make_shared<engine::Mesh>();
    meshRenderer->bakeMesh(*baked);
    _collider->setMesh(nullptr);
    _collider->setMesh(std::move(baked));
}
