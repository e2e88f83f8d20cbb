#include "platform/physics/MeshCollider.h"

#include <limits>

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "platform/core/App.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshSource.h"

namespace engine {

// Bullet's triangle shapes keep pointers into the vertex and index arrays, so they live here as
// long as the shape built over them.
struct MeshCollider::TriangleData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
};

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::Describe(ClassInfo<MeshCollider>& info) {
    describeCommon(info);
    info.field("convex", &MeshCollider::convex);
}

MeshPtr MeshCollider::usedMesh() const {
    if (mesh_) return mesh_;
    // Components are only ever added after the others, so the first mesh source stays the first
    // for as long as it lives: it is looked for again only once it is gone (or while there is none).
    if (!sourceComponent_) {
        source_ = nullptr;
        for (const auto& component : object().components()) {
            if (auto* source = dynamic_cast<const MeshSource*>(component.get())) {
                source_ = source;
                sourceComponent_ = component.get();
                break;
            }
        }
    }
    return source_ ? source_->sourceMesh() : nullptr;
}

bool MeshCollider::shapeFieldsChanged() const {
    const MeshPtr used = usedMesh();
    // The rigid body the shape was built with: a body added or removed since marks the collider
    // changed, so this needs no search of the object's components at every step.
    const Rigidbody* body = attachedRigidbody();
    const bool wantConvex = convex || (body && !body->isKinematic);
    return used != builtMesh_ || (used && used->revision() != builtRevision_) || wantConvex != builtConvex_;
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(vec3 scale, bool dynamic) {
    builtMesh_ = usedMesh();
    builtRevision_ = builtMesh_ ? builtMesh_->revision() : 0;
    builtConvex_ = convex || dynamic;
    const Mesh* mesh = builtMesh_.get();
    if (!mesh || mesh->triangleCount() == 0 || !mesh->valid()) {
        app().log().warning(object().path() + ": MeshCollider has no usable mesh; it stays out of the physics world");
        return nullptr;
    }
    if (builtConvex_) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const vec3& p : mesh->positions) hull->addPoint(physics::toBullet(p * scale), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        triangles_.reset();
        return hull;
    }
    auto data = std::make_unique<TriangleData>();
    data->vertices.reserve(mesh->positions.size() * 3);
    vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (const vec3& p : mesh->positions) {
        const vec3 s = p * scale;
        data->vertices.insert(data->vertices.end(), {s.x, s.y, s.z});
        low = glm::min(low, s);
        high = glm::max(high, s);
    }
    data->indices.assign(mesh->indices.begin(), mesh->indices.end());
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->triangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(mesh->positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    data->arrays = std::make_unique<btTriangleIndexVertexArray>();
    data->arrays->addIndexedMesh(part, PHY_INTEGER);
    // Bounds handed over up front; otherwise Bullet finds them by six passes over the triangles.
    data->arrays->setPremadeAabb(physics::toBullet(low), physics::toBullet(high));
    // Unquantized: builds in about 60% of the time of the compressed tree, and this is rebuilt
    // whenever a mesh is baked.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(data->arrays.get(), false, true);
    // The previous shape (if any) was released before this rebuild, so its arrays can go.
    triangles_ = std::move(data);
    return shape;
}

}  // namespace engine
