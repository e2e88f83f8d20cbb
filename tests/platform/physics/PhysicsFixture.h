/*
 * Sets up physics tests on top of TestApp: places boxes, spheres and a floor in its App, gives
 * them bodies, and advances time by fixed steps. A test typically creates a collider, hands it to
 * body() if it should move, then steps and reads transforms or casts rays through world().
 * ContactRecorder sits on an object and keeps counts and the latest contact for a test to read
 * afterwards.
 */
#pragma once
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"
#include "support/TestApp.h"

namespace pawmend::testing {

// Counts the physics callbacks its object receives.
class ContactRecorder final : public engine::Component {
public:
    int triggerEnters = 0;
    int collisionStays = 0;
    engine::Collision lastCollision;
    std::string lastTriggerOther;

protected:
    void onTriggerEnter(engine::Collider& other) override {
        ++triggerEnters;
        lastTriggerOther = other.object().name();
    }
    void onCollisionStay(const engine::Collision& collision) override {
        ++collisionStays;
        // Overwritten by each stay, so it describes the latest contact while the count covers all
        // of them.
        lastCollision = collision;
    }
};

// A fresh App with its physics world and helpers that place the usual shapes.
class PhysicsTest : public TestApp {
protected:
    PhysicsTest() { app.classes().add<ContactRecorder>("ContactRecorder"); }

    engine::PhysicsWorld& world() { return engine::PhysicsWorld::of(app); }

    engine::BoxCollider& box(const std::string& name, engine::vec3 position, engine::vec3 size = engine::vec3(1.0f),
                             int layer = 0) {
        engine::SceneObject& object = app.createObject(name);
        object.transform().setPosition(position);
        object.setLayer(layer);
        auto* collider = object.addComponent<engine::BoxCollider>();
        collider->size = size;
        return *collider;
    }
    engine::SphereCollider& sphere(const std::string& name, engine::vec3 position, float radius = 0.5f) {
        engine::SceneObject& object = app.createObject(name);
        object.transform().setPosition(position);
        auto* collider = object.addComponent<engine::SphereCollider>();
        collider->radius = radius;
        return *collider;
    }
    engine::Rigidbody& body(engine::Collider& collider, float mass = 1.0f) {
        // Adds a body without looking for one already there, so call this once for each object.
        auto* rigidbody = collider.object().addComponent<engine::Rigidbody>();
        rigidbody->mass = mass;
        return *rigidbody;
    }
    // A wide static floor whose top is at y = 0.
    engine::BoxCollider& floor(float thickness = 1.0f) {
        // The box is centred on its position, so lowering it by half the thickness keeps the top
        // at 0: with a thickness of 1 it spans -1 to 0.
        return box("Floor", {0.0f, -thickness * 0.5f, 0.0f}, {40.0f, thickness, 40.0f});
    }
    void steps(int count) {
        // Each frame is given the length of one fixed step, so that frames and physics time
        // advance together.
        for (int i = 0; i < count; ++i) app.frame(app.time().fixedStep());
    }
};

}  // namespace pawmend::testing
