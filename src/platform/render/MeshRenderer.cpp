/*
 * Gives a renderer its mesh, looked up by name in the render assets on first access or during
 * asset resolution, and then kept.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/App.h"
#include "platform/render/RenderAssets.h"

namespace engine {

void MeshRenderer::Describe(ClassInfo<MeshRenderer>& info) {
    info.assetField("material", &MeshRenderer::materialName, "material")
        .assetField("mesh", &MeshRenderer::meshName, "mesh");
}

const MeshPtr& MeshRenderer::mesh() {
    if (!mesh_ && !meshName.empty()) mesh_ = app().module<RenderAssets>().mesh(meshName);
    return mesh_;
}

void MeshRenderer::resolveAssets(RenderAssets& assets) {
    // A mesh that is already set takes precedence over the name.
    if (mesh_ || meshName.empty()) return;
    mesh_ = assets.mesh(meshName);
    if (!mesh_) reportUnknownAsset("mesh", "mesh", meshName);
}

}  // namespace engine
