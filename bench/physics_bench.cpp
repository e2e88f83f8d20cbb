// Measures the physics world (goals in a Release build): the nearest ray cast against a
// 5,000-triangle mesh collider among 100 other colliders (at most 5 µs), one fixed step with a chain
// of 200 jointed dynamic segments falling onto a floor (at most 1 ms), and rebuilding a mesh
// collider from a changed 5,000-triangle mesh (at most 2 ms, so a bake never drops a frame).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/App.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using engine::vec3;

// A bumpy 50 × 50 grid of quads: 5,000 triangles over 20 m × 20 m around the origin.
engine::MeshPtr bumpyGrid(float phase) {
    constexpr int kCells = 50;
    auto mesh = std::make_shared<engine::Mesh>();
    for (int z = 0; z <= kCells; ++z) {
        for (int x = 0; x <= kCells; ++x) {
            const float fx = static_cast<float>(x) * 0.4f - 10.0f, fz = static_cast<float>(z) * 0.4f - 10.0f;
            mesh->positions.push_back({fx, 0.3f * std::sin(fx + phase) * std::cos(fz), fz});
        }
    }
    for (uint32_t z = 0; z < kCells; ++z) {
        for (uint32_t x = 0; x < kCells; ++x) {
            const uint32_t i = z * (kCells + 1) + x;
            mesh->indices.insert(mesh->indices.end(),
                                 {i, i + kCells + 1, i + 1, i + 1, i + kCells + 1, i + kCells + 2});
        }
    }
    return mesh;
}

void BM_RaycastMeshAmongColliders(benchmark::State& state) {
    engine::App app;
    engine::PhysicsWorld& world = engine::PhysicsWorld::of(app);
    app.createObject("Ground").addComponent<engine::MeshCollider>()->setMesh(bumpyGrid(0.0f));
    for (int i = 0; i < 100; ++i) {
        engine::SceneObject& object = app.createObject("Prop");
        object.transform().setPosition(
            {static_cast<float>(i % 10) * 2.0f - 9.0f, 3.0f, static_cast<float>(i / 10) * 2.0f - 9.0f});
        if (i % 2)
            object.addComponent<engine::BoxCollider>()->size = vec3(0.5f);
        else
            object.addComponent<engine::SphereCollider>()->radius = 0.3f;
    }
    world.syncTransforms();
    int n = 0;
    for (auto _ : state) {
        // Straight down between the props onto the mesh, at a different spot each time.
        const float x = static_cast<float>(n % 37) * 0.5f - 9.0f + 1.0f,
                    z = static_cast<float>(n % 29) * 0.6f - 9.0f + 1.0f;
        ++n;
        auto hit = world.raycast(vec3(x, 10.0f, z), {0, -1, 0});
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastMeshAmongColliders);

// 200 boxes in a row, each tied to the next by a joint that locks position and frees rotation,
// falling 2 m onto a floor. Every 240 steps (2 s) the chain is built afresh, so the figure covers
// the fall, the impact and the settling.
struct Chain {
    explicit Chain(engine::App& app) {
        engine::PhysicsWorld::of(app).setGravity({0, -78.48f, 0});
        engine::SceneObject& floor = app.createObject("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<engine::BoxCollider>()->size = {200, 1, 20};
        engine::Rigidbody* previous = nullptr;
        for (int i = 0; i < 200; ++i) {
            engine::SceneObject& segment = app.createObject("Segment");
            segment.transform().setPosition({static_cast<float>(i) * 0.5f - 50.0f, 2.0f, 0});
            segment.addComponent<engine::BoxCollider>()->size = {0.45f, 0.2f, 0.2f};
            auto* body = segment.addComponent<engine::Rigidbody>();
            if (previous) {
                auto* joint = segment.addComponent<engine::ConfigurableJoint>();
                joint->connectedBody = previous;
                joint->anchor = {-0.25f, 0, 0};
            }
            previous = body;
        }
        engine::PhysicsWorld::of(app).syncTransforms();
    }
};

void BM_StepJointedChain(benchmark::State& state) {
    auto app = std::make_unique<engine::App>();
    Chain chain(*app);
    int steps = 0;
    for (auto _ : state) {
        if (steps == 240) {
            state.PauseTiming();
            app = std::make_unique<engine::App>();
            Chain fresh(*app);
            steps = 0;
            state.ResumeTiming();
        }
        engine::PhysicsWorld& world = engine::PhysicsWorld::of(*app);
        world.step(1.0 / 120.0);
        world.deliverContacts();
        ++steps;
    }
}
BENCHMARK(BM_StepJointedChain)->Unit(benchmark::kMicrosecond);

void BM_RebuildMeshCollider(benchmark::State& state) {
    engine::App app;
    engine::PhysicsWorld& world = engine::PhysicsWorld::of(app);
    engine::MeshPtr mesh = bumpyGrid(0.0f);
    const std::vector<vec3> first = mesh->positions, second = bumpyGrid(1.0f)->positions;
    app.createObject("Baked").addComponent<engine::MeshCollider>()->setMesh(mesh);
    world.syncTransforms();
    bool flip = false;
    for (auto _ : state) {
        // A bake: new positions in the same mesh, then the next query rebuilds the shape.
        mesh->positions = (flip = !flip) ? second : first;
        mesh->markChanged();
        world.syncTransforms();
    }
}
BENCHMARK(BM_RebuildMeshCollider)->Unit(benchmark::kMicrosecond);

// A mesh with other triangles each time (the same grid cut along the other diagonal): the
// triangle tree is built from scratch.
void BM_RebuildMeshColliderNewTriangles(benchmark::State& state) {
    engine::App app;
    engine::PhysicsWorld& world = engine::PhysicsWorld::of(app);
    engine::MeshPtr mesh = bumpyGrid(0.0f);
    const std::vector<uint32_t> first = mesh->indices;
    std::vector<uint32_t> second = first;
    for (size_t i = 0; i + 5 < second.size(); i += 6) {
        // (a, c, b, b, c, d) -> (a, d, b, a, c, d)
        const uint32_t a = first[i], c = first[i + 1], b = first[i + 2], d = first[i + 5];
        second[i] = a, second[i + 1] = d, second[i + 2] = b, second[i + 3] = a, second[i + 4] = c, second[i + 5] = d;
    }
    auto* collider = app.createObject("Baked").addComponent<engine::MeshCollider>();
    collider->setMesh(mesh);
    world.syncTransforms();
    bool flip = false;
    for (auto _ : state) {
        mesh->indices = (flip = !flip) ? second : first;
        mesh->markChanged();
        world.syncTransforms();
    }
}
BENCHMARK(BM_RebuildMeshColliderNewTriangles)->Unit(benchmark::kMicrosecond);

}  // namespace
