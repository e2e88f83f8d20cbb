#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/GameClasses.h"
#include "platform/core/App.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Primitives.h"
#include "platform/store/MemoryStore.h"
#include "rescue/RopeMaterial.h"
#include "support/TestApp.h"

namespace pawmend::testing {

// A fresh App with the game's classes, an in-memory saved progress and helpers that build ropes
// the way the rope scene does: a root with RopeMaterial whose children are the segments.
class RescueTest : public TestApp {
protected:
    RescueTest() {
        registerGameClasses(app.classes());
        app.setStore(std::make_unique<engine::MemoryStore>());
    }

    static constexpr int kCuttableLayer = 27;

    // A seed for the App's generator whose first draw in [0, 2) is `animal`.
    static uint64_t seedChoosing(int animal) {
        for (uint64_t seed = 1;; ++seed) {
            engine::Random probe(seed);
            if (probe.range(0, 2) == animal) return seed;
        }
    }

    engine::PhysicsWorld& world() { return engine::PhysicsWorld::of(app); }

    // A rope of `segments` pieces along x from `start`, one unit apart.
    RopeMaterial& rope(const std::string& name, int segments = 0, engine::vec3 start = engine::vec3(0.0f),
                       engine::SceneObject* parent = nullptr) {
        engine::SceneObject& root = app.createObject(name, parent);
        auto* material = root.addComponent<RopeMaterial>();
        for (int i = 0; i < segments; ++i) segment(*material, start + engine::vec3(static_cast<float>(i), 0, 0));
        return *material;
    }

    // A cuttable segment: a kinematic body with a mesh collider, a configurable joint (to the
    // world unless `connected` is given), tag "Kesilebilir", layer 27.
    engine::SceneObject& segment(RopeMaterial& owner, engine::vec3 position, engine::Rigidbody* connected = nullptr,
                                 bool kinematic = true) {
        const std::string name = owner.object().name() + "Piece" + std::to_string(owner.transform().childCount());
        engine::SceneObject& piece = app.createObject(name, &owner.object());
        piece.transform().setPosition(position);
        piece.setTag("Kesilebilir");
        piece.setLayer(kCuttableLayer);
        piece.addComponent<engine::MeshCollider>()->setMesh(
            std::make_shared<engine::Mesh>(engine::primitives::box(engine::vec3(0.5f))));
        auto* body = piece.addComponent<engine::Rigidbody>();
        body->isKinematic = kinematic;
        body->mass = 2.0f;
        piece.addComponent<engine::ConfigurableJoint>()->connectedBody = connected;
        return piece;
    }
};

}  // namespace pawmend::testing
