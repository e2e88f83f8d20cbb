#pragma once
#include <string>

#include "platform/render/MeshSource.h"
#include "platform/render/Renderer.h"

namespace engine {

// Draws a mesh with its material at its object's transform.
class MeshRenderer : public Renderer, public MeshSource {
public:
    static void Describe(ClassInfo<MeshRenderer>& info);

    std::string meshName;  // "mesh" in scene files: a named mesh or a generator's name

    const MeshPtr& mesh();
    void setMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
    MeshPtr sourceMesh() const override { return mesh_; }

protected:
    void resolveAssets(RenderAssets& assets) override;

private:
    MeshPtr mesh_;
};

}  // namespace engine
