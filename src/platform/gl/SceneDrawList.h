#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/gl/DrawItem.h"

namespace engine {
class App;
class Component;
class ParticleSystem;
class SkinnedMeshRenderer;
}  // namespace engine

namespace engine::gl {

// Gathers what the scene asks to draw this frame: every enabled component on an active object
// that holds a mesh (a MeshSource) and every particle system. A renderer's material gives the
// colour, texture, cutoff, queue and blending; any other mesh source is drawn lit in its vertex
// colours.
// Skinned meshes are drawn in their current pose and particles as blended quads facing the
// viewer; the meshes made for both are kept here between frames and remade only when they change.
class SceneDrawList {
public:
    // `viewRotation`: the rotation of the camera that particle quads face.
    void gather(App& app, quat viewRotation, std::vector<DrawItem>& items);

private:
    struct Made {
        Ref<Component> owner;
        MeshPtr mesh;
        uint64_t poseRevision = 0;
        uint64_t sourceRevision = 0;
        const Mesh* source = nullptr;
        std::vector<float> weights;
    };
    Made& madeFor(Component& owner);
    MeshPtr posedMesh(SkinnedMeshRenderer& renderer, const MeshPtr& base);
    MeshPtr particleMesh(ParticleSystem& system, quat viewRotation);

    std::unordered_map<const Component*, Made> made_;
};

}  // namespace engine::gl
