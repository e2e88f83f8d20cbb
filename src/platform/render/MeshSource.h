#pragma once
#include "platform/render/Mesh.h"

namespace engine {

// Something on a scene object that holds a mesh (a mesh renderer, a skinned mesh renderer). A
// mesh collider without a mesh of its own takes the one from the first source on its object.
class MeshSource {
public:
    virtual ~MeshSource() = default;
    virtual MeshPtr sourceMesh() const = 0;
};

}  // namespace engine
