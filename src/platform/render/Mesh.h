#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// A blend shape: per-vertex offsets that a weight (0 to 100) mixes into the base mesh.
struct BlendShape {
    std::string name;
    std::vector<vec3> positionDeltas;  // one per vertex
    std::vector<vec3> normalDeltas;    // one per vertex, or empty
};

// Up to four bones that move a vertex, with how much each does (the weights of a skinned vertex
// sum to 1; unused slots have weight 0).
struct BoneWeights {
    uint16_t bones[4] = {0, 0, 0, 0};
    float weights[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

struct Bounds {
    vec3 min{0.0f};
    vec3 max{0.0f};
    vec3 centre() const { return (min + max) * 0.5f; }
    vec3 size() const { return max - min; }
};

// Triangle mesh data: positions with optional normals, colours and texture coordinates (one per
// vertex each), triangles as index triples, blend shapes, and for a mesh skinned by bones the
// bone weights of each vertex with one bind pose per bone: the matrix from the mesh's space into
// that bone's space as the mesh was modelled (a skinned renderer moves each vertex with its bones'
// world poses times their bind poses). Meshes are shared between renderers
// and colliders through std::shared_ptr; whoever changes one calls `markChanged` so that GPU
// buffers and collision shapes built from it are rebuilt.
class Mesh {
public:
    std::string name;
    std::vector<vec3> positions;
    std::vector<vec3> normals;
    std::vector<Color> colours;
    std::vector<vec2> uvs;
    std::vector<uint32_t> indices;
    std::vector<BlendShape> blendShapes;
    std::vector<BoneWeights> boneWeights;  // one per vertex, or empty
    std::vector<mat4> bindPoses;           // one per bone the weights name

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    int blendShapeIndex(const std::string& shapeName) const;
    Bounds bounds() const;
    // Smooth normals from the triangles (area-weighted).
    void recalculateNormals();
    // True when every index names a vertex and the per-vertex arrays have matching sizes.
    bool valid() const;

    uint64_t revision() const { return revision_; }
    void markChanged() { ++revision_; }

private:
    uint64_t revision_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
