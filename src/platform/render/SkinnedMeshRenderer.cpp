/*
 * Poses a mesh on the CPU from blend-shape weights and bone transforms. The mesh comes in by name,
 * through resolveAssets or a call of mesh(), or straight from code; each route ends in setMesh,
 * which trims the weights and moves the revision. bakeMesh copies the base data, adds the weighted
 * deltas and hands the copy to skin, which takes weights and bind poses from the base mesh and
 * positions from the copy. poseRevision gives users of a baked copy a number to compare with the
 * one they noted at their last bake.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/render/RenderAssets.h"

namespace engine {

void SkinnedMeshRenderer::Describe(ClassInfo<SkinnedMeshRenderer>& info) {
    info.assetField("material", &SkinnedMeshRenderer::materialName, "material")
        .assetField("mesh", &SkinnedMeshRenderer::meshName, "mesh")
        .field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights)
        .field("bones", &SkinnedMeshRenderer::bones)
        .field("rootBone", &SkinnedMeshRenderer::rootBone);
}

const MeshPtr& SkinnedMeshRenderer::mesh() {
    // The name is looked up only while no mesh is held, so a mesh set by code wins over meshName.
    if (!mesh_ && !meshName.empty()) setMesh(app().module<RenderAssets>().mesh(meshName));
    return mesh_;
}

void SkinnedMeshRenderer::setMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    const size_t shapes = mesh_ ? mesh_->blendShapes.size() : 0;
    // The list only shrinks here: a shorter one needs no padding, because blendShapeWeight reads a
    // missing entry as 0. Five weights on a mesh with three shapes keep the first three. The clamp
    // covers weights that were written to the public field directly.
    if (blendShapeWeights.size() > shapes) blendShapeWeights.resize(shapes);
    for (float& weight : blendShapeWeights) weight = std::clamp(weight, 0.0f, 100.0f);
    ++poseRevision_;
}

int SkinnedMeshRenderer::blendShapeCount() const { return mesh_ ? static_cast<int>(mesh_->blendShapes.size()) : 0; }

float SkinnedMeshRenderer::blendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= blendShapeWeights.size()) return 0.0f;
    return blendShapeWeights[static_cast<size_t>(index)];
}

bool SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) return false;
    const auto slot = static_cast<size_t>(index);
    // Grows the list only as far as needed: setting index 3 in a list of one makes it four long,
    // with 0 in slots 1 and 2.
    if (blendShapeWeights.size() <= slot) blendShapeWeights.resize(slot + 1, 0.0f);
    blendShapeWeights[slot] = std::clamp(weight, 0.0f, 100.0f);
    ++poseRevision_;
    return true;
}

// Bones beyond the bind-pose count are neither needed nor checked. poseRevision and skin loop over
// the bind poses alone and use bones[i] untested, so they rely on a true result from here.
bool SkinnedMeshRenderer::skinnedByBones() const {
    if (!mesh_ || mesh_->boneWeights.empty() || mesh_->bindPoses.empty() || bones.size() < mesh_->bindPoses.size())
        return false;
    for (size_t i = 0; i < mesh_->bindPoses.size(); ++i) {
        if (!bones[i]) return false;
    }
    return true;
}

uint64_t SkinnedMeshRenderer::poseRevision() const {
    // Without bones the pose lies wholly in the renderer's own space, so moving the object does
    // not change it. With bones the object's own transform counts too, because skin multiplies by
    // its inverse.
    if (!skinnedByBones()) return poseRevision_;
    // Revisions only grow, so their sum changes whenever any of them does.
    uint64_t revision = poseRevision_ + transform().revision();
    for (size_t i = 0; i < mesh_->bindPoses.size(); ++i) revision += bones[i]->revision();
    return revision;
}

MeshPtr SkinnedMeshRenderer::bakeMesh() const {
    auto baked = std::make_shared<Mesh>();
    bakeMesh(*baked);
    return baked;
}

void SkinnedMeshRenderer::bakeMesh(Mesh& into) const {
    if (!mesh_) {
        into = Mesh();
        into.markChanged();
        return;
    }
    const Mesh& base = *mesh_;
    // `into` must not be the mesh held here: the clears below would empty the blend shapes and
    // bone weights that later steps still read from `base`.
    into.name = base.name;
    into.positions = base.positions;
    into.normals = base.normals;
    into.colours = base.colours;
    into.uvs = base.uvs;
    into.indices = base.indices;
    into.blendShapes.clear();
    into.boneWeights.clear();  // a baked pose is plain: its bones have done their work
    into.bindPoses.clear();
    bool normalsMoved = false;
    for (size_t s = 0; s < base.blendShapes.size(); ++s) {
        // A weight of 25 becomes 0.25, so a delta of 2 moves the vertex by 0.5.
        const float weight = blendShapeWeight(static_cast<int>(s)) / 100.0f;
        if (weight == 0.0f) continue;
        const BlendShape& shape = base.blendShapes[s];
        const size_t n = std::min(shape.positionDeltas.size(), into.positions.size());
        for (size_t i = 0; i < n; ++i) into.positions[i] += shape.positionDeltas[i] * weight;
        if (!shape.normalDeltas.empty() && into.normals.size() == shape.normalDeltas.size()) {
            for (size_t i = 0; i < into.normals.size(); ++i) into.normals[i] += shape.normalDeltas[i] * weight;
            normalsMoved = true;
        }
    }
    // Skinning comes after the deltas because they are given in the mesh's unposed space; added
    // later, they would not turn with the bones.
    if (skinnedByBones()) {
        skin(into);
        normalsMoved = true;
    }
    if (normalsMoved) {
        // Summed deltas and blended matrices change a normal's length. A zero normal is left
        // alone, as dividing by its length would give NaN.
        for (vec3& normal : into.normals) {
            const float length = glm::length(normal);
            if (length > 0.0f) normal /= length;
        }
    }
    into.markChanged();
}

// Each vertex moves with its bones: from the mesh's space into each bone's (its bind pose), out by
// the bone's world pose, and back into the renderer's space, mixed by the weights.
void SkinnedMeshRenderer::skin(Mesh& posed) const {
    const Mesh& base = *mesh_;
    const mat4 worldToRenderer = glm::inverse(transform().localToWorld());
    std::vector<mat4> skinning(base.bindPoses.size());
    for (size_t b = 0; b < skinning.size(); ++b)
        skinning[b] = worldToRenderer * bones[b]->localToWorld() * base.bindPoses[b];
    const size_t n = std::min(posed.positions.size(), base.boneWeights.size());
    const bool hasNormals = posed.normals.size() == posed.positions.size();
    for (size_t v = 0; v < n; ++v) {
        const BoneWeights& w = base.boneWeights[v];
        mat4 blended(0.0f);
        float total = 0.0f;
        for (int i = 0; i < 4; ++i) {
            if (w.weights[i] <= 0.0f || w.bones[i] >= skinning.size()) continue;
            blended += skinning[w.bones[i]] * w.weights[i];
            total += w.weights[i];
        }
        if (total <= 0.0f) continue;  // no bone moves it: it stays where the mesh has it
        // Makes the used weights sum to 1, also when some were skipped: 0.5 and 0.25 act as 2/3
        // and 1/3. Without it the vertex would be pulled towards the renderer's origin.
        blended /= total;
        posed.positions[v] = vec3(blended * vec4(posed.positions[v], 1.0f));
        // The fourth component 0 keeps the matrix's translation out of a direction.
        if (hasNormals) posed.normals[v] = vec3(blended * vec4(posed.normals[v], 0.0f));
    }
}

void SkinnedMeshRenderer::resolveAssets(RenderAssets& assets) {
    // A mesh that is already held is kept, and an empty name is no error: the renderer then simply
    // has no mesh.
    if (mesh_ || meshName.empty()) return;
    MeshPtr named = assets.mesh(meshName);
    if (!named) {
        reportUnknownAsset("mesh", "mesh", meshName);
        return;
    }
    setMesh(std::move(named));
}

}  // namespace engine
