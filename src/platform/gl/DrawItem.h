#pragma once
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace engine::gl {

// One mesh to draw this frame, as the renderer needs it: plain data gathered from the scene.
struct DrawItem {
    MeshPtr mesh;
    mat4 model{1.0f};
    Color colour{1.0f};        // multiplies the vertex colours
    TexturePtr texture;        // multiplies them too, at the mesh's texture coordinates; none: untextured
    float alphaCutoff = 0.0f;  // fragments with alpha below it are cut out; 0: none
    int renderQueue = 2000;    // lower queues draw first
    bool blended = false;      // alpha-blended, drawn after the opaque ones, back to front
    bool lit = true;
    int layer = 0;  // the object's layer, for camera culling masks
};

}  // namespace engine::gl
