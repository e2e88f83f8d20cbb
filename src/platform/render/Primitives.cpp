#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace engine::primitives {
namespace {

constexpr float kPi = 3.14159265358979f;
// Counts beyond this make meshes no phone should draw (and scene files could ask for millions).
constexpr int kMaxSegments = 256;

int clampCount(int count, int minimum) { return std::clamp(count, minimum, kMaxSegments); }

uint32_t addVertex(Mesh& mesh, vec3 position, vec3 normal, vec2 uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
}

// Two triangles of a quad whose corners a, b, c, d run clockwise as seen from its front.
void addQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// A grid of (columns + 1) x (rows + 1) vertices from `vertexAt(u, v)`; u runs along columns,
// v along rows. Quads wind (u0,v0) (u0,v1) (u1,v1) (u1,v0): clockwise from the front when u
// goes right and v goes up as seen from the front.
template <class VertexAt>
void addGrid(Mesh& mesh, int columns, int rows, VertexAt vertexAt) {
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const float u = static_cast<float>(column) / static_cast<float>(columns);
            const float v = static_cast<float>(row) / static_cast<float>(rows);
            vec3 position, normal;
            vertexAt(u, v, position, normal);
            addVertex(mesh, position, normal, {u, v});
        }
    }
    const auto stride = static_cast<uint32_t>(columns + 1);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const uint32_t a = first + static_cast<uint32_t>(row) * stride + static_cast<uint32_t>(column);
            addQuad(mesh, a, a + stride, a + stride + 1, a + 1);
        }
    }
}

// A flat disc at height y facing up (+Y) or down.
void addDisc(Mesh& mesh, float radius, float y, int segments, bool facingUp) {
    const vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
    const uint32_t centre = addVertex(mesh, {0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (int i = 0; i <= segments; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float x = std::cos(angle), z = std::sin(angle);
        addVertex(mesh, {x * radius, y, z * radius}, normal, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t a = first + static_cast<uint32_t>(i), b = a + 1;
        // The angle grows from +X towards +Z, so (centre, b, a) faces up.
        if (facingUp) {
            mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, a, b});
        }
    }
}

// Rows of a surface of revolution around Y from a profile (radius, y, normal in the XY plane) for
// v from 0 (bottom) to 1 (top).
template <class Profile>
void addRevolution(Mesh& mesh, int segments, int rows, Profile profile) {
    addGrid(mesh, segments, rows, [&](float u, float v, vec3& position, vec3& normal) {
        float radius = 0.0f, y = 0.0f;
        vec2 profileNormal(1.0f, 0.0f);
        profile(v, radius, y, profileNormal);
        // u runs from +X towards +Z so that, seen from outside, u goes right as v goes up.
        const float angle = 2.0f * kPi * u;
        const float c = std::cos(angle), s = std::sin(angle);
        position = {radius * c, y, radius * s};
        normal = glm::normalize(vec3(profileNormal.x * c, profileNormal.y, profileNormal.x * s));
    });
}

}  // namespace

Mesh box(vec3 size) {
    Mesh mesh;
    mesh.name = "box";
    const vec3 h = size * 0.5f;
    // Each face: its normal and two axes (right, up) as seen from outside; right x up = -normal in
    // a left-handed frame, which makes the quad clockwise from the front.
    struct Face {
        vec3 normal, right, up;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (towards -Z)
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
    };
    for (const Face& face : faces) {
        addGrid(mesh, 1, 1, [&](float u, float v, vec3& position, vec3& normal) {
            position = (face.normal + face.right * (u * 2.0f - 1.0f) + face.up * (v * 2.0f - 1.0f)) * h;
            normal = face.normal;
        });
    }
    return mesh;
}

Mesh sphere(float radius, int segments, int rings) {
    segments = clampCount(segments, 3);
    rings = clampCount(rings, 2);
    Mesh mesh;
    mesh.name = "sphere";
    addRevolution(mesh, segments, rings, [radius](float v, float& r, float& y, vec2& normal) {
        const float polar = kPi * (v - 0.5f);
        normal = {std::cos(polar), std::sin(polar)};
        r = radius * normal.x;
        y = radius * normal.y;
    });
    return mesh;
}

Mesh capsule(float radius, float height, int segments, int rings) {
    segments = clampCount(segments, 3);
    rings = clampCount(rings, 1);
    const float halfStraight = std::max(height * 0.5f - radius, 0.0f);
    Mesh mesh;
    mesh.name = "capsule";
    // Two hemispheres and the straight part as one profile: rings rows per cap plus one between.
    const int rows = rings * 2 + 1;
    addRevolution(mesh, segments, rows, [&](float v, float& r, float& y, vec2& normal) {
        const float row = v * static_cast<float>(rows);
        float polar = 0.0f, offset = 0.0f;
        if (row <= static_cast<float>(rings)) {
            polar = -0.5f * kPi + 0.5f * kPi * row / static_cast<float>(rings);
            offset = -halfStraight;
        } else if (row >= static_cast<float>(rings + 1)) {
            polar = 0.5f * kPi * (row - static_cast<float>(rings + 1)) / static_cast<float>(rings);
            offset = halfStraight;
        } else {
            polar = 0.0f;
            offset = -halfStraight + 2.0f * halfStraight * (row - static_cast<float>(rings));
        }
        normal = {std::cos(polar), std::sin(polar)};
        r = radius * normal.x;
        y = offset + radius * normal.y;
    });
    return mesh;
}

Mesh cylinder(float radius, float height, int segments) {
    segments = clampCount(segments, 3);
    const float h = height * 0.5f;
    Mesh mesh;
    mesh.name = "cylinder";
    addRevolution(mesh, segments, 1, [&](float v, float& r, float& y, vec2& normal) {
        normal = {1.0f, 0.0f};
        r = radius;
        y = -h + height * v;
    });
    addDisc(mesh, radius, h, segments, true);
    addDisc(mesh, radius, -h, segments, false);
    return mesh;
}

Mesh cone(float radius, float height, int segments) {
    segments = clampCount(segments, 3);
    const float h = height * 0.5f;
    const vec2 slant = glm::normalize(vec2(height, radius));
    Mesh mesh;
    mesh.name = "cone";
    addRevolution(mesh, segments, 1, [&](float v, float& r, float& y, vec2& normal) {
        normal = slant;
        r = radius * (1.0f - v);
        y = -h + height * v;
    });
    addDisc(mesh, radius, -h, segments, false);
    return mesh;
}

Mesh plane(vec2 size, int subdivisions) {
    subdivisions = clampCount(subdivisions, 1);
    Mesh mesh;
    mesh.name = "plane";
    // Seen from above (+Y) with +Z up the view: u along +X, v along +Z.
    addGrid(mesh, subdivisions, subdivisions, [&](float u, float v, vec3& position, vec3& normal) {
        position = {(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y};
        normal = {0.0f, 1.0f, 0.0f};
    });
    return mesh;
}

Mesh quad(vec2 size) {
    Mesh mesh;
    mesh.name = "quad";
    addGrid(mesh, 1, 1, [&](float u, float v, vec3& position, vec3& normal) {
        position = {(u - 0.5f) * size.x, (v - 0.5f) * size.y, 0.0f};
        normal = {0.0f, 0.0f, -1.0f};
    });
    return mesh;
}

Mesh disc(float radius, int segments) {
    segments = clampCount(segments, 3);
    Mesh mesh;
    mesh.name = "disc";
    const vec3 normal(0.0f, 0.0f, -1.0f);
    const uint32_t centre = addVertex(mesh, vec3(0.0f), normal, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float x = std::cos(angle), y = std::sin(angle);
        addVertex(mesh, {x * radius, y * radius, 0.0f}, normal, {0.5f + 0.5f * x, 0.5f + 0.5f * y});
    }
    // The angle grows anticlockwise as the front (-Z) sees it, so (centre, next, this) is clockwise.
    for (uint32_t i = 1; i <= static_cast<uint32_t>(segments); ++i)
        mesh.indices.insert(mesh.indices.end(), {centre, i + 1, i});
    return mesh;
}

Mesh torus(float radius, float tube, int segments, int sides) {
    segments = clampCount(segments, 3);
    sides = clampCount(sides, 3);
    Mesh mesh;
    mesh.name = "torus";
    addRevolution(mesh, segments, sides, [&](float v, float& r, float& y, vec2& normal) {
        // Around the tube from its inside bottom, out and over the top: the profile's normal
        // turns so that v going up runs over the outside.
        normal = {std::sin(2.0f * kPi * v), -std::cos(2.0f * kPi * v)};
        r = radius + tube * normal.x;
        y = tube * normal.y;
    });
    return mesh;
}

}  // namespace engine::primitives
