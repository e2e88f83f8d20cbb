// Every generator's mesh is well formed; the closed primitives are watertight and face out.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "platform/render/MeshGenerators.h"
#include "platform/render/Primitives.h"

namespace {

using engine::Mesh;
using engine::vec3;

// Positions rounded to a grid so that seam copies of a vertex count as one point.
using Point = std::tuple<long, long, long>;
Point pointOf(vec3 p) {
    auto q = [](float v) { return std::lround(static_cast<double>(v) * 1e4); };
    return {q(p.x), q(p.y), q(p.z)};
}

// Each directed edge between distinct points must be matched by exactly one edge the other way;
// degenerate triangles (at poles and tips) are skipped.
bool watertight(const Mesh& mesh, std::string& problem) {
    std::map<std::pair<Point, Point>, int> edges;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Point corners[3] = {pointOf(mesh.positions[mesh.indices[t]]),
                                  pointOf(mesh.positions[mesh.indices[t + 1]]),
                                  pointOf(mesh.positions[mesh.indices[t + 2]])};
        if (corners[0] == corners[1] || corners[1] == corners[2] || corners[0] == corners[2]) continue;
        for (int i = 0; i < 3; ++i) ++edges[{corners[i], corners[(i + 1) % 3]}];
    }
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        if (count != 1 || back == edges.end() || back->second != 1) {
            problem = "an edge is used " + std::to_string(count) + " times one way and " +
                      std::to_string(back == edges.end() ? 0 : back->second) + " the other";
            return false;
        }
    }
    return true;
}

// Front faces are clockwise in a left-handed frame: cross(b - a, c - a) points out of the front.
vec3 faceNormal(const Mesh& mesh, size_t t) {
    const vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
               c = mesh.positions[mesh.indices[t + 2]];
    return glm::cross(b - a, c - a);
}

struct Shape {
    const char* name;
    Mesh mesh;
    bool closed;
    float volume;  // expected enclosed volume (closed shapes; 0 skips)
};

class Primitives : public ::testing::TestWithParam<int> {};

const std::vector<Shape>& shapes() {
    namespace p = engine::primitives;
    constexpr float pi = 3.14159265f;
    static const std::vector<Shape> all = {
        {"box", p::box({1, 2, 3}), true, 6.0f},
        {"sphere", p::sphere(1.0f, 48, 32), true, 4.0f / 3.0f * pi},
        {"capsule", p::capsule(0.5f, 3.0f, 48, 16), true, pi * 0.25f * 2.0f + 4.0f / 3.0f * pi * 0.125f},
        {"cylinder", p::cylinder(1.0f, 2.0f, 64), true, pi * 2.0f},
        {"cone", p::cone(1.0f, 3.0f, 64), true, pi},
        {"torus", p::torus(1.0f, 0.25f, 64, 32), true, 2.0f * pi * pi * 1.0f * 0.0625f},
        {"plane", p::plane({4, 2}, 3), false, 0.0f},
        {"quad", p::quad({2, 1}), false, 0.0f},
        {"disc", p::disc(1.5f, 40), false, 0.0f},
    };
    return all;
}

TEST_P(Primitives, AreValidClosedAndFaceOut) {
    const Shape& shape = shapes()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(shape.name);
    const Mesh& mesh = shape.mesh;
    ASSERT_TRUE(mesh.valid());
    ASSERT_GT(mesh.triangleCount(), 0u);
    EXPECT_EQ(mesh.normals.size(), mesh.vertexCount());
    EXPECT_EQ(mesh.uvs.size(), mesh.vertexCount());
    for (const auto& uv : mesh.uvs) {
        EXPECT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f);
    }
    for (const vec3& n : mesh.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);

    // Vertex normals agree with the winding of every triangle they belong to.
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const vec3 face = faceNormal(mesh, t);
        if (glm::length(face) < 1e-9f) continue;
        for (int corner = 0; corner < 3; ++corner) {
            EXPECT_GT(glm::dot(face, mesh.normals[mesh.indices[t + static_cast<size_t>(corner)]]), 0.0f)
                << "triangle " << t / 3;
        }
    }
    if (!shape.closed) return;
    std::string problem;
    EXPECT_TRUE(watertight(mesh, problem)) << problem;
    // The divergence theorem: a closed outward-facing mesh encloses a positive volume.
    float volume = 0.0f;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        volume += glm::dot(mesh.positions[mesh.indices[t]], faceNormal(mesh, t)) / 6.0f;
    }
    EXPECT_NEAR(volume, shape.volume, shape.volume * 0.02f);
}

INSTANTIATE_TEST_SUITE_P(All, Primitives, ::testing::Range(0, 9), [](const ::testing::TestParamInfo<int>& param) {
    return std::string(shapes()[static_cast<size_t>(param.param)].name);
});

TEST(MeshGenerators, BuildNamedMeshesAndRejectUnknownParameters) {
    engine::MeshGenerators generators;
    for (const std::string& name : generators.names()) {
        const engine::MeshPtr mesh = generators.build(name, {}, "m");
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_TRUE(mesh->valid()) << name;
        EXPECT_EQ(mesh->name, "m");
    }
    engine::MeshParameters parameters;
    parameters.set("size", {1, 2, 3});
    parameters.set("colour", {1, 0, 0});
    const engine::MeshPtr box = generators.build("box", parameters, "crate");
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->bounds().size().z, 3.0f);
    ASSERT_EQ(box->colours.size(), box->vertexCount());
    EXPECT_EQ(box->colours[0], engine::Color(1, 0, 0, 1));

    std::string error;
    parameters.set("radius", 2.0f);
    EXPECT_EQ(generators.build("box", parameters, "crate", &error), nullptr);
    EXPECT_EQ(error, "generator \"box\" has no parameter \"radius\"");
    EXPECT_EQ(generators.build("teapot", {}, "t", &error), nullptr);
    EXPECT_EQ(error, "no mesh generator is named \"teapot\"");

    // Counts are capped, so a scene file cannot ask for a mesh of millions of vertices.
    engine::MeshParameters huge;
    huge.set("segments", 1e5f);
    huge.set("rings", 1e5f);
    EXPECT_LE(generators.build("sphere", huge, "s")->vertexCount(), 257u * 257u);
    engine::MeshParameters manySegments;
    manySegments.set("segments", 1e5f);
    const engine::MeshPtr band = generators.build("band", manySegments, "b");
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->valid());
    EXPECT_EQ(band->vertexCount(), 2u * 257u);

    const engine::MeshPtr blob = generators.build("blob", {}, "b");
    EXPECT_EQ(blob->blendShapeIndex("squash"), 0);
    EXPECT_EQ(blob->blendShapeIndex("bulge"), 1);
    EXPECT_EQ(generators.build("band", {}, "b")->blendShapeIndex("unwrapped"), 0);
}

// A splat fades from its centre out, so a rising alpha cutoff shrinks it; a "colour" tints that
// alpha instead of replacing it.
TEST(MeshGenerators, SplatAlphaFallsFromItsCentreAndSurvivesATint) {
    engine::MeshGenerators generators;
    engine::MeshParameters tinted;
    tinted.set("colour", std::vector<float>{0.6f, 0.1f, 0.1f, 1.0f});
    const engine::MeshPtr splat = generators.build("splat", tinted, "blood");
    ASSERT_NE(splat, nullptr);
    ASSERT_EQ(splat->colours.size(), splat->vertexCount());
    float centre = 0.0f, rim = 1.0f;
    for (size_t i = 0; i < splat->vertexCount(); ++i) {
        const engine::vec3 v = splat->positions[i];
        const float fromAxis = std::sqrt(v.x * v.x + v.y * v.y) / 0.5f;
        if (fromAxis < 0.05f) centre = std::max(centre, splat->colours[i].a);
        if (fromAxis > 0.98f) rim = std::min(rim, splat->colours[i].a);
        EXPECT_FLOAT_EQ(splat->colours[i].r, 0.6f);
    }
    EXPECT_GT(centre, 0.95f);
    EXPECT_LT(rim, 0.5f);
}

}  // namespace
