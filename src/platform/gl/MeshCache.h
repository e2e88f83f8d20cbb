#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"

namespace engine::gl {

// A mesh's vertex array on the GPU.
struct GpuMesh {
    unsigned vertexArray = 0;
    int indexCount = 0;
};

// GPU copies of meshes, made on first draw and remade when a mesh's revision changes. Copies of
// meshes that no longer exist are freed by `dropExpired`.
class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    const GpuMesh& upload(const MeshPtr& mesh);
    void dropExpired();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        uint64_t revision = 0;
        unsigned vertexBuffer = 0, indexBuffer = 0;
        GpuMesh gpu;
    };
    static void release(Entry& entry);
    static void fill(Entry& entry, const Mesh& mesh);

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine::gl
