#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshSource;

// A collider shaped like a mesh: its own `mesh`, or else the mesh of the first mesh source (a
// renderer) on its object. Static and kinematic ones use the triangles themselves (a bounding-
// volume tree); on a dynamic body, or with `convex`, the mesh's convex hull. Changing the mesh
// (a new one, or `markChanged` on it) rebuilds the shape at the next step or query.
class MeshCollider final : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;
    static void Describe(ClassInfo<MeshCollider>& info);

    bool convex = false;
    void setMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
    const MeshPtr& mesh() const { return mesh_; }
    // The mesh the shape is built from: its own or its object's mesh source's.
    MeshPtr usedMesh() const;

protected:
    std::unique_ptr<btCollisionShape> makeShape(vec3 scale, bool dynamic) override;
    bool shapeFieldsChanged() const override;
    bool validate() const override { return true; }

private:
    struct TriangleData;
    MeshPtr mesh_;
    mutable Ref<Component> sourceComponent_;  // the mesh source found on the object, while it lives
    mutable const MeshSource* source_ = nullptr;
    MeshPtr builtMesh_;
    uint64_t builtRevision_ = 0;
    bool builtConvex_ = false;
    std::unique_ptr<TriangleData> triangles_;  // what a triangle shape points into
};

}  // namespace engine
