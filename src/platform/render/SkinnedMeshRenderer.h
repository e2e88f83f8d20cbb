#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshSource.h"
#include "platform/render/Renderer.h"

namespace engine {

// Draws a mesh posed by blend-shape weights (0 to 100 each, one per blend shape of the mesh) and,
// when the mesh has bone weights, by its bones: `bones` lists the transforms in the order of the
// mesh's bind poses, and each vertex follows its bones' current world poses (the blend shapes are
// applied first). A mesh with bone weights but too few bones set is drawn unskinned. The pose is
// in the renderer's own space, so a baked pose fits a mesh collider on the same object.
class SkinnedMeshRenderer : public Renderer, public MeshSource {
public:
    static void Describe(ClassInfo<SkinnedMeshRenderer>& info);

    std::string meshName;                  // "mesh": a named mesh or a generator's name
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

    // Changes whenever a weight or the mesh changes, or (for a mesh skinned by bones) a bone or the
    // renderer's object moves, so that baked copies can be refreshed.
    uint64_t poseRevision() const;
    // Whether the pose follows bones: the mesh has bone weights and every bone it names is set.
    bool skinnedByBones() const;

protected:
    void resolveAssets(RenderAssets& assets) override;

private:
    void skin(Mesh& posed) const;

    MeshPtr mesh_;
    uint64_t poseRevision_ = 0;
};

}  // namespace engine
