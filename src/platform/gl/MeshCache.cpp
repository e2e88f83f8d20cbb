/*
 * Keeps a vertex array with its vertex and index buffers for each mesh, found by the mesh's
 * address. `upload` makes or finds the entry and calls `fill` when the mesh or its revision has
 * changed; `fill` interleaves the vertex data and sends it to the GPU. Entries hold weak pointers,
 * so the cache keeps no mesh alive. Uploading and freeing issue GL calls, so the context that owns
 * the objects must be current, also when a filled cache is destroyed.
 */
#include "platform/gl/MeshCache.h"

#include <vector>

#include "platform/gl/GlHeaders.h"

namespace engine::gl {

namespace {
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, colour 4, texture coordinates 2
}

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries_) release(entry);
}

// Zeroes the names after deleting them, so a second release does nothing and a later `fill`
// generates new ones.
void MeshCache::release(Entry& entry) {
    if (entry.gpu.vertexArray) glDeleteVertexArrays(1, &entry.gpu.vertexArray);
    if (entry.vertexBuffer) glDeleteBuffers(1, &entry.vertexBuffer);
    if (entry.indexBuffer) glDeleteBuffers(1, &entry.indexBuffer);
    entry.gpu = {};
    entry.vertexBuffer = entry.indexBuffer = 0;
}

void MeshCache::fill(Entry& entry, const Mesh& source) {
    // A mesh whose indices run past its vertices would make GL read beyond the buffer: not drawn.
    if (!source.valid()) {
        // GL objects from an earlier upload stay for reuse. An entry that never had any keeps
        // vertexArray 0, so `upload` tries it again on each call.
        entry.gpu.indexCount = 0;
        return;
    }
    // A mesh without normals is drawn with smooth ones worked out from its triangles.
    Mesh withNormals;
    const Mesh* mesh = &source;
    // The source is const, so normals are worked out in a copy. The loop below indexes normals by
    // vertex and relies on the two sizes matching.
    if (source.normals.size() != source.positions.size()) {
        withNormals = source;
        withNormals.recalculateNormals();
        mesh = &withNormals;
    }
    // Colours and texture coordinates count only when there is one per vertex; otherwise the
    // vertices get white and (0, 0).
    const bool hasColours = mesh->colours.size() == mesh->positions.size();
    const bool hasUvs = mesh->uvs.size() == mesh->positions.size();
    std::vector<float> vertices;
    vertices.reserve(mesh->positions.size() * kFloatsPerVertex);
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        const vec3& p = mesh->positions[i];
        const vec3& n = mesh->normals[i];
        const Color c = hasColours ? mesh->colours[i] : Color(1.0f);
        const vec2 uv = hasUvs ? mesh->uvs[i] : vec2(0.0f);
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y});
    }
    if (!entry.gpu.vertexArray) {
        glGenVertexArrays(1, &entry.gpu.vertexArray);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
    }
    glBindVertexArray(entry.gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so this must happen while that array
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    // 12 floats make 48 bytes per vertex, with the normal at byte 12, the colour at 24 and the
    // texture coordinates at 40.
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    for (GLuint attribute = 0; attribute < 4; ++attribute) glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, bufferOffset(3 * sizeof(float)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, bufferOffset(6 * sizeof(float)));
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, bufferOffset(10 * sizeof(float)));
    glBindVertexArray(0);
    entry.gpu.indexCount = static_cast<int>(mesh->indices.size());
}

const GpuMesh& MeshCache::upload(const MeshPtr& mesh) {
    // The returned reference points into the map: it survives later insertions but not the erasure
    // of its entry in `dropExpired`.
    Entry& entry = entries_[mesh.get()];
    // A new mesh at the address of a freed one, or a changed mesh, is uploaded again.
    const bool sameMesh = entry.mesh.lock() == mesh;
    if (!sameMesh || entry.revision != mesh->revision() || !entry.gpu.vertexArray) {
        entry.mesh = mesh;
        entry.revision = mesh->revision();
        fill(entry, *mesh);
    }
    return entry.gpu;
}

void MeshCache::dropExpired() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
