#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshSource.h"
#include "platform/render/Renderer.h"

namespace engine {

// Draws a mesh posed by blend-shape weights (0 to 100 each, one per blend shape of the mesh).
// Bones are kept for the pose's frame of reference; the mesh carries no per-vertex bone weights,
// so the pose is the blend shapes at the object's transform.
class SkinnedMeshRenderer : public Renderer, public MeshSource {
public:
    static void Describe(ClassInfo<SkinnedMeshRenderer>& info);

    std::string meshName;                 // "mesh": a named mesh or a generator's name
    std::vector<float> blendShapeWeights;  // "blendShapeWeights": in blend-shape order
    std::vector<Ref<Transform>> bones;     // "bones", optional
    Ref<Transform> rootBone;               // "rootBone", optional

    const MeshPtr& mesh();
    // Replaces the mesh; weights beyond its blend shapes are dropped.
    void setMesh(MeshPtr mesh);
    MeshPtr sourceMesh() const override { return mesh_; }

    // 0 for an index the mesh does not have.
    float blendShapeWeight(int index) const;
    // Clamped to 0-100; an index the mesh does not have changes nothing (and returns false).
    bool setBlendShapeWeight(int index, float weight);
    int blendShapeCount() const;

    // A new mesh of the current pose: the base mesh plus each blend shape's deltas times its
    // weight / 100, with normals renormalised. It has no blend shapes of its own.
    MeshPtr bakeMesh() const;
    // The same into an existing mesh (reusing its storage); it is marked changed.
    void bakeMesh(Mesh& into) const;

    // Bumped whenever a weight or the mesh changes, so that baked copies can be refreshed.
    uint64_t poseRevision() const { return poseRevision_; }

protected:
    void resolveAssets(RenderAssets& assets) override;

private:
    MeshPtr mesh_;
    uint64_t poseRevision_ = 0;
};

}  // namespace engine
