#pragma once
#include "platform/render/Mesh.h"

namespace engine {

// Procedural meshes with normals and texture coordinates, centred on the origin. Left-handed with
// clockwise front faces; the closed ones (box, sphere, capsule, cylinder, cone, torus) face out.
// Segment, ring, side and subdivision counts are clamped to sensible minimums and to at most 256.
namespace primitives {

Mesh box(vec3 size = vec3(1.0f));
Mesh sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Along Y; `height` includes both caps.
Mesh capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
Mesh cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// Base at y = -height / 2, tip at +height / 2.
Mesh cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
// In the XZ plane facing up (+Y), `subdivisions` quads along each side.
Mesh plane(vec2 size = vec2(10.0f), int subdivisions = 1);
// In the XY plane facing -Z (towards a camera that looks along +Z).
Mesh quad(vec2 size = vec2(1.0f));
// A round quad: in the XY plane facing -Z, a picture on it upright and filling its width.
Mesh disc(float radius = 0.5f, int segments = 32);
// Around Y: `radius` to the tube's centre, `tube` the tube's radius.
Mesh torus(float radius = 0.5f, float tube = 0.2f, int segments = 32, int sides = 16);

}  // namespace primitives

}  // namespace engine
