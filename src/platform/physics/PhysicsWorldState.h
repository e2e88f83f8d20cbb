#pragma once
// The Bullet side of the physics world. Internal to the physics module.
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace engine {

// One touching pair found after a step.
struct TouchingPair {
    Ref<Collider> a;
    Ref<Collider> b;
    uint64_t key = 0;
    bool trigger = false;
    vec3 point{0.0f};
    vec3 normalOnB{0.0f};  // Bullet's normal: on B, pointing towards A
};

// Keeps apart the broadphase pairs that Bullet's group and mask allow but whose two colliders share
// a collision group (kept in the body's second user index; 0 is none), so they cost no contact
// work. Bullet's continuous-collision sweeps ask it too.
struct CollisionGroupFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
            (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
            return false;
        }
        const int groupA = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex2();
        const int groupB = static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex2();
        return groupA <= 0 || groupA != groupB;
    }
};

// Contact manifolds and collision algorithms come from pools of this many, the rest from the heap.
// Bullet's 4096 each is 4 MB set up (and zeroed) before the first step: a fifth of a second of a
// slow phone's start; the scenes touch a few dozen at a time.
constexpr int kCollisionPoolSize = 256;

inline btDefaultCollisionConstructionInfo collisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kCollisionPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kCollisionPoolSize;
    return info;
}

struct PhysicsWorldState {
    PhysicsWorldState() { broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&groupFilter); }

    CollisionGroupFilter groupFilter;  // before the broadphase, which uses it
    btDefaultCollisionConfiguration configuration{collisionPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<TouchingPair> touching;             // found by the last step, delivered after it
    std::unordered_set<uint64_t> lastTriggerPairs;  // trigger pairs overlapping at the step before
    bool contactsPending = false;
};

// The Bullet object behind one collider, and what it was built from. After a build that made no
// shape, `shape` and `body` are empty and the rest records the attempt.
struct ColliderBody {
    std::unique_ptr<btCollisionShape> shape;  // as the collider made it
    std::unique_ptr<btCompoundShape> offset;  // wraps `shape` when the collider has a centre
    std::unique_ptr<btRigidBody> body;
    vec3 scale{1.0f};
    vec3 center{0.0f};
    bool trigger = false;
    bool raycastOnly = false;
    bool hasRigidbody = false;
    bool kinematic = false;
    int collisionGroup = 0;
    float mass = 0.0f;
    // The drags and step the body's damping was last worked out from (-1: not yet).
    float appliedDrag = -1.0f;
    float appliedAngularDrag = -1.0f;
    float appliedStep = -1.0f;
    uint64_t transformRevision = 0;
    bool inWorld = false;

    btCollisionShape* worldShape() const { return offset ? static_cast<btCollisionShape*>(offset.get()) : shape.get(); }
};

}  // namespace engine
