/*
 * Searches, measures and checks mesh data, and derives normals from its triangles.
 * recalculateNormals skips triangles with indices out of range, while valid reports them.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace engine {

int Mesh::blendShapeIndex(const std::string& shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i) {
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    }
    return -1;
}

Bounds Mesh::bounds() const {
    if (positions.empty()) return {};
    // Starts from the first vertex, not from zero, so the box does not stretch to the origin.
    Bounds b{positions[0], positions[0]};
    for (const vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Left-handed, clockwise front faces: (b - a) x (c - a) points out of the front.
        const vec3 faceNormal = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger triangles weigh more.
        normals[a] += faceNormal;
        normals[b] += faceNormal;
        normals[c] += faceNormal;
    }
    for (vec3& n : normals) {
        const float length = glm::length(n);
        // A vertex with no triangle, or whose face normals cancel out, gets straight up instead of
        // a division by zero.
        n = length > 0.0f ? n / length : vec3(0.0f, 1.0f, 0.0f);
    }
    markChanged();
}

bool Mesh::valid() const {
    const size_t n = positions.size();
    if (indices.size() % 3 != 0) return false;
    if (!normals.empty() && normals.size() != n) return false;
    if (!colours.empty() && colours.size() != n) return false;
    if (!uvs.empty() && uvs.size() != n) return false;
    for (const BlendShape& shape : blendShapes) {
        if (shape.positionDeltas.size() != n) return false;
        if (!shape.normalDeltas.empty() && shape.normalDeltas.size() != n) return false;
    }
    if (!boneWeights.empty() && boneWeights.size() != n) return false;
    for (const BoneWeights& w : boneWeights) {
        for (int i = 0; i < 4; ++i) {
            // Only slots with a weight need a bind pose; an unused slot may hold any bone number.
            if (w.weights[i] != 0.0f && w.bones[i] >= bindPoses.size()) return false;
        }
    }
    return std::all_of(indices.begin(), indices.end(), [n](uint32_t i) { return i < n; });
}

}  // namespace engine
