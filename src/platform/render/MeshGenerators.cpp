#include "platform/render/MeshGenerators.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Primitives.h"

namespace engine {
namespace {

// An ellipsoid version of the mesh as a blend shape: positions and normals scaled by `scale`.
BlendShape scaledShape(const Mesh& mesh, std::string name, vec3 scale) {
    BlendShape shape{std::move(name), {}, {}};
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        shape.positionDeltas.push_back(mesh.positions[i] * scale - mesh.positions[i]);
        const vec3 normal = glm::normalize(mesh.normals[i] / scale);
        shape.normalDeltas.push_back(normal - mesh.normals[i]);
    }
    return shape;
}

// A swelling of the front (-Z) side, strongest at its centre, as a blend shape.
BlendShape bulgeShape(const Mesh& mesh, std::string name, float amount) {
    BlendShape shape{std::move(name), {}, {}};
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        const float facing = std::max(0.0f, -mesh.normals[i].z);
        shape.positionDeltas.push_back(mesh.normals[i] * amount * facing * facing);
    }
    return shape;
}

Mesh blob(const MeshParameters& p) {
    Mesh mesh = primitives::sphere(p.number("radius", 0.5f), p.whole("segments", 24), p.whole("rings", 16));
    mesh.blendShapes.push_back(scaledShape(mesh, "squash", {1.25f, 0.6f, 1.25f}));
    mesh.blendShapes.push_back(bulgeShape(mesh, "bulge", p.number("bulge", 0.25f)));
    return mesh;
}

// A short open tube (a bandage wound round a leg) whose "unwrapped" shape loosens it outwards
// and lets it hang.
Mesh band(const MeshParameters& p) {
    const float radius = p.number("radius", 0.3f);
    const float width = p.number("width", 0.15f);
    Mesh wall = primitives::cylinder(radius, width, p.whole("segments", 24));
    // Keep the side wall only: the caps follow it in the cylinder's vertex order. With s segments
    // the wall has 2(s + 1) vertices and each cap s + 2, 4s + 6 in all.
    const size_t segments = (wall.positions.size() - 6) / 4;
    const size_t wallVertices = 2 * (segments + 1);
    wall.positions.resize(wallVertices);
    wall.normals.resize(wallVertices);
    wall.uvs.resize(wallVertices);
    wall.indices.resize(segments * 6);
    BlendShape unwrapped{"unwrapped", {}, {}};
    for (size_t i = 0; i < wall.vertexCount(); ++i) {
        const vec3 out = wall.normals[i];
        unwrapped.positionDeltas.push_back(out * radius * 0.8f + vec3(0.0f, -radius * 0.5f * (1.0f + out.z), 0.0f));
    }
    wall.blendShapes.push_back(std::move(unwrapped));
    return wall;
}

// A flattened drop (a stain, a patch of blood): a sphere whose vertex alpha falls from 1 on its
// z axis to about 1 - `falloff` at its rim, unevenly round it. A rising alpha cutoff then shrinks
// it towards its centre in a ragged outline instead of taking it away at once.
Mesh splat(const MeshParameters& p) {
    const float radius = p.number("radius", 0.5f);
    const float falloff = p.number("falloff", 0.6f);
    const float ragged = p.number("ragged", 0.25f);
    Mesh mesh = primitives::sphere(radius, p.whole("segments", 24), p.whole("rings", 16));
    mesh.colours.resize(mesh.vertexCount());
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        const vec3 v = mesh.positions[i];
        const float fromAxis = std::sqrt(v.x * v.x + v.y * v.y) / radius;
        const float angle = std::atan2(v.y, v.x);
        const float edge = 1.0f + ragged * (0.6f * std::sin(5.0f * angle) + 0.4f * std::sin(3.0f * angle + 1.0f));
        mesh.colours[i] = Color(1.0f, 1.0f, 1.0f, std::clamp(1.0f - falloff * fromAxis * edge, 0.0f, 1.0f));
    }
    return mesh;
}

// A sheet of cloth rigged to a grid of bones: `columns` × `rows` bones (2 to 64 each), `size`
// wide and tall, hanging down from its top edge at y = 0 in the XY plane, both faces drawn, each
// bone's cell cut into `subdivisions` × `subdivisions` quads (1 to 8). Bone (r, c) (row r from
// the top, column c from the left) is bone number r × columns + c and sits at
// (-width/2 + c × width/(columns-1), -r × height/(rows-1), 0); each vertex follows the four bones
// around it, bilinearly. The bone objects a scene gives the renderer hang in chains: bone (0, c)
// under the cloth's object at its place, bone (r, c) under bone (r-1, c), one row lower.
Mesh cloth(const MeshParameters& p) {
    const int columns = std::clamp(p.whole("columns", 4), 2, 64);
    const int rows = std::clamp(p.whole("rows", 4), 2, 64);
    const int cuts = std::clamp(p.whole("subdivisions", 2), 1, 8);
    const vec2 size = glm::max(p.vector2("size", vec2(1.0f)), vec2(1e-3f));
    const int across = (columns - 1) * cuts + 1;  // vertices per row
    const int down = (rows - 1) * cuts + 1;
    Mesh mesh;
    mesh.name = "cloth";
    for (int side = 0; side < 2; ++side) {
        const vec3 normal(0.0f, 0.0f, side == 0 ? -1.0f : 1.0f);
        for (int j = 0; j < down; ++j) {
            for (int i = 0; i < across; ++i) {
                const float u = static_cast<float>(i) / static_cast<float>(across - 1);
                const float v = static_cast<float>(j) / static_cast<float>(down - 1);
                mesh.positions.emplace_back((u - 0.5f) * size.x, -v * size.y, 0.0f);
                mesh.normals.push_back(normal);
                mesh.uvs.emplace_back(u, 1.0f - v);
                // The cell of bones around the vertex, and where in it the vertex lies.
                const float gx = u * static_cast<float>(columns - 1), gy = v * static_cast<float>(rows - 1);
                const int c = std::min(static_cast<int>(gx), columns - 2), r = std::min(static_cast<int>(gy), rows - 2);
                const float fx = gx - static_cast<float>(c), fy = gy - static_cast<float>(r);
                BoneWeights weights;
                const int corners[4][2] = {{r, c}, {r, c + 1}, {r + 1, c}, {r + 1, c + 1}};
                const float amounts[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
                for (int k = 0; k < 4; ++k) {
                    weights.bones[k] = static_cast<uint16_t>(corners[k][0] * columns + corners[k][1]);
                    weights.weights[k] = amounts[k];
                }
                mesh.boneWeights.push_back(weights);
            }
        }
        const auto first = static_cast<uint32_t>(side * across * down);
        for (int j = 0; j + 1 < down; ++j) {
            for (int i = 0; i + 1 < across; ++i) {
                const uint32_t a = first + static_cast<uint32_t>(j * across + i), b = a + 1;
                const uint32_t d = a + static_cast<uint32_t>(across), e = d + 1;
                // Clockwise as seen from the side the face's normal points to (the engine's front faces).
                if (side == 0)
                    mesh.indices.insert(mesh.indices.end(), {a, b, e, a, e, d});
                else
                    mesh.indices.insert(mesh.indices.end(), {a, e, b, a, d, e});
            }
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const vec3 bone((static_cast<float>(c) / static_cast<float>(columns - 1) - 0.5f) * size.x,
                            -static_cast<float>(r) / static_cast<float>(rows - 1) * size.y, 0.0f);
            mesh.bindPoses.push_back(glm::translate(mat4(1.0f), -bone));
        }
    }
    return mesh;
}

}  // namespace

MeshGenerators::MeshGenerators() {
    add({"box", {"size"}, [](const MeshParameters& p) { return primitives::box(p.vector3("size", vec3(1.0f))); }});
    add({"sphere", {"radius", "segments", "rings"}, [](const MeshParameters& p) {
             return primitives::sphere(p.number("radius", 0.5f), p.whole("segments", 24), p.whole("rings", 16));
         }});
    add({"capsule", {"radius", "height", "segments", "rings"}, [](const MeshParameters& p) {
             return primitives::capsule(p.number("radius", 0.5f), p.number("height", 2.0f), p.whole("segments", 24),
                                        p.whole("rings", 8));
         }});
    add({"cylinder", {"radius", "height", "segments"}, [](const MeshParameters& p) {
             return primitives::cylinder(p.number("radius", 0.5f), p.number("height", 2.0f), p.whole("segments", 24));
         }});
    add({"cone", {"radius", "height", "segments"}, [](const MeshParameters& p) {
             return primitives::cone(p.number("radius", 0.5f), p.number("height", 1.0f), p.whole("segments", 24));
         }});
    add({"plane", {"size", "subdivisions"}, [](const MeshParameters& p) {
             return primitives::plane(p.vector2("size", vec2(10.0f)), p.whole("subdivisions", 1));
         }});
    add({"quad", {"size"}, [](const MeshParameters& p) { return primitives::quad(p.vector2("size", vec2(1.0f))); }});
    add({"disc", {"radius", "segments"}, [](const MeshParameters& p) {
             return primitives::disc(p.number("radius", 0.5f), p.whole("segments", 32));
         }});
    add({"torus", {"radius", "tube", "segments", "sides"}, [](const MeshParameters& p) {
             return primitives::torus(p.number("radius", 0.5f), p.number("tube", 0.2f), p.whole("segments", 32),
                                      p.whole("sides", 16));
         }});
    add({"blob", {"radius", "segments", "rings", "bulge"}, blob});
    add({"band", {"radius", "width", "segments"}, band});
    add({"splat", {"radius", "segments", "rings", "falloff", "ragged"}, splat});
    add({"cloth", {"columns", "rows", "size", "subdivisions"}, cloth});
}

void MeshGenerators::add(MeshGenerator generator) {
    std::string key = generator.name;
    generators_[std::move(key)] = std::move(generator);
}

const MeshGenerator* MeshGenerators::find(std::string_view name) const {
    const auto it = generators_.find(name);
    return it != generators_.end() ? &it->second : nullptr;
}

std::vector<std::string> MeshGenerators::names() const {
    std::vector<std::string> result;
    for (const auto& entry : generators_) result.push_back(entry.first);
    return result;
}

MeshPtr MeshGenerators::build(std::string_view generatorName, const MeshParameters& parameters,
                              const std::string& meshName, std::string* error) const {
    const MeshGenerator* generator = find(generatorName);
    if (!generator) {
        if (error) *error = "no mesh generator is named \"" + std::string(generatorName) + "\"";
        return nullptr;
    }
    for (const auto& entry : parameters.all()) {
        const std::string& name = entry.first;
        if (name == "colour") continue;
        if (std::find(generator->parameters.begin(), generator->parameters.end(), name) ==
            generator->parameters.end()) {
            if (error) *error = "generator \"" + generator->name + "\" has no parameter \"" + name + "\"";
            return nullptr;
        }
    }
    auto mesh = std::make_shared<Mesh>(generator->build(parameters));
    mesh->name = meshName;
    if (parameters.has("colour")) {
        // Tints colours a generator made itself (a splat's alpha) instead of replacing them.
        const Color colour = parameters.colour("colour", Color(1.0f));
        if (mesh->colours.size() == mesh->vertexCount()) {
            for (Color& c : mesh->colours) c *= colour;
        } else {
            mesh->colours.assign(mesh->vertexCount(), colour);
        }
    }
    return mesh;
}

}  // namespace engine
