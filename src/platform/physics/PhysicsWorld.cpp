/*
 * Drives Bullet for the scene and turns its results into poses, component callbacks and ray hits.
 * Work is split in two phases that share the state object: a step simulates and records touching
 * pairs, and a later delivery takes those pairs and calls the components, which may then freely
 * create or destroy objects. The collider and joint lists hold plain pointers, so each entry has
 * to be removed before its object dies. Ray casts sync the scene first and so can run between
 * steps.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <unordered_set>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorldState.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using physics::toBullet;
using physics::toVec3;

namespace {

// The smaller id goes in the high half, so colliders 3 and 7 give (3 << 32) | 7 in either order.
// Keys stay unique as long as ids fit in 32 bits.
uint64_t pairKey(uint64_t a, uint64_t b) { return a < b ? (a << 32) | b : (b << 32) | a; }

Collider* colliderOf(const btCollisionObject* object) { return static_cast<Collider*>(object->getUserPointer()); }

// The nearest hit on a layer in the mask; layers live in the collision objects' user index.
struct MaskedClosestHit final : btCollisionWorld::ClosestRayResultCallback {
    MaskedClosestHit(const btVector3& from, const btVector3& to, unsigned layerMask)
        : ClosestRayResultCallback(from, to), mask(layerMask) {}
    // Replaces Bullet's own filter-group test, so the layer alone decides: mask 5 lets layers 0
    // and 2 through. The range check comes first because shifting by a negative count or by 32 and
    // more is undefined.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const int layer = object->getUserIndex();
        return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
    }
    unsigned mask;
};

// Whether a component on `collider`'s object may want collision stay: a class that does not
// override it says so on its first delivery, and contacts between objects with no such component
// (rope segments lying on the sand) then cost nothing here.
bool anyCollisionStayReceiver(const Collider& collider) {
    for (const auto& component : collider.object().components()) {
        if (ComponentCallbacks::mayReceiveCollisionStay(*component) && component->activeAndEnabled()) return true;
    }
    return false;
}

// Hands a callback to every enabled component on the collider's object.
template <class Call>
void forEachReceiver(Collider& collider, Call call) {
    // The list is taken before the first call because a callback may add or destroy components.
    // Added ones wait for the next delivery, and destroyed or newly disabled ones are skipped by
    // the check before each call.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : collider.object().components()) receivers.emplace_back(component.get());
    for (const Ref<Component>& receiver : receivers) {
        if (Component* c = receiver.get(); c && c->activeAndEnabled()) call(*c);
    }
}

Collision describeOther(Collider& other, vec3 point, vec3 normal, vec3 relativeVelocity) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.object = &other.object();
    collision.point = point;
    collision.normal = normal;
    collision.relativeVelocity = relativeVelocity;
    return collision;
}

}  // namespace

PhysicsWorld::PhysicsWorld(App& app) : app_(app), state_(std::make_unique<PhysicsWorldState>()) {
    state_->world.setGravity(toBullet(gravity_));
    app.setFixedStepSystem(this);
}

// Joints go first, since their constraints refer to the colliders' bodies.
PhysicsWorld::~PhysicsWorld() {
    for (Joint* joint : joints_) joint->release(*this);
    for (Collider* collider : colliders_) collider->release(*this);
}

void PhysicsWorld::setGravity(vec3 gravity) {
    gravity_ = gravity;
    state_->world.setGravity(toBullet(gravity));
    // Bodies copy the world's gravity when added; give the moving ones already there the new value
    // and wake them. A static body is never woken: Bullet would keep it awake for good, and every
    // sleeping body resting on it would then be tested against it at every step.
    for (Collider* collider : colliders_) {
        btRigidBody* body = collider->bulletBody();
        // Bodies flagged to ignore world gravity keep their own value.
        if (!body || body->isStaticOrKinematicObject() || (body->getFlags() & BT_DISABLE_WORLD_GRAVITY)) continue;
        body->setGravity(toBullet(gravity));
        body->activate(true);
    }
}

void PhysicsWorld::addCollider(Collider& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    collider.release(*this);
    std::erase(colliders_, &collider);
}

void PhysicsWorld::addJoint(Joint& joint) {
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}

void PhysicsWorld::removeJoint(Joint& joint) {
    joint.release(*this);
    std::erase(joints_, &joint);
}

// Releases only the Bullet side. The joint stays in the list, so the next syncTransforms visits it
// again.
void PhysicsWorld::detachJoints(btRigidBody& body) {
    for (Joint* joint : joints_) {
        if (joint->uses(body)) joint->release(*this);
    }
}

// Colliders come before joints because a joint can be built only once its bodies exist. The loops
// use an index and reread the size, so a list that grows during a sync does not break them.
void PhysicsWorld::syncTransforms() {
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->sync(*this);
    for (size_t i = 0; i < joints_.size(); ++i) joints_[i]->sync(*this);
}

void PhysicsWorld::step(double seconds) {
    lastStep_ = static_cast<float>(seconds);
    syncTransforms();
    for (Joint* joint : joints_) joint->beforeStep(*this, lastStep_);
    // With 0 substeps Bullet advances exactly once by the given time, without splitting or
    // interpolating it.
    state_->world.stepSimulation(lastStep_, 0);
    writeBackPoses();
    collectContacts();
}

void PhysicsWorld::writeBackPoses() {
    for (Collider* collider : colliders_) collider->writeBack();
}

void PhysicsWorld::collectContacts() {
    std::vector<TouchingPair>& touching = state_->touching;
    touching.clear();
    btCollisionDispatcher& dispatcher = state_->dispatcher;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btManifoldPoint* deepest = nullptr;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet also keeps points that are close but still apart, with a positive distance;
            // those do not count as touching. Of distances 0.01, -0.002 and -0.005 the last one is
            // chosen.
            if (point.getDistance() <= 0.0f && (!deepest || point.getDistance() < deepest->getDistance()))
                deepest = &point;
        }
        if (!deepest) continue;
        Collider* a = colliderOf(manifold->getBody0());
        Collider* b = colliderOf(manifold->getBody1());
        if (!a || !b) continue;
        TouchingPair pair;
        pair.a = a;
        pair.b = b;
        pair.key = pairKey(a->id(), b->id());
        pair.trigger = a->isTrigger || b->isTrigger;
        pair.point = toVec3((deepest->getPositionWorldOnA() + deepest->getPositionWorldOnB()) * 0.5f);
        pair.normalOnB = toVec3(deepest->m_normalWorldOnB);
        touching.push_back(std::move(pair));
    }
    state_->contactsPending = true;
}

// Each recorded step is delivered at most once. When several steps run before a delivery, only the
// pairs of the last one are seen.
void PhysicsWorld::deliverContacts() {
    if (!state_->contactsPending) return;
    state_->contactsPending = false;
    // Copied: callbacks may add or remove colliders, which changes the world's lists.
    const std::vector<TouchingPair> touching = std::move(state_->touching);
    state_->touching.clear();
    std::unordered_set<uint64_t> triggerPairs;
    for (const TouchingPair& pair : touching) {
        if (pair.trigger) triggerPairs.insert(pair.key);
    }
    for (const TouchingPair& pair : touching) {
        if (pair.trigger) {
            // Enter fires only for pairs absent from the previous delivery: a pair touching in
            // deliveries 1, 2 and 4 but not 3 enters at 1 and 4.
            if (state_->lastTriggerPairs.count(pair.key)) continue;
            if (Collider* a = pair.a.get(); a && pair.b) {
                forEachReceiver(*a, [&](Component& c) {
                    if (Collider* b = pair.b.get()) ComponentCallbacks::triggerEnter(c, *b);
                });
            }
            if (Collider* b = pair.b.get(); b && pair.a) {
                forEachReceiver(*b, [&](Component& c) {
                    if (Collider* a = pair.a.get()) ComponentCallbacks::triggerEnter(c, *a);
                });
            }
            continue;
        }
        Collider* a = pair.a.get();
        Collider* b = pair.b.get();
        if (!a || !b) continue;
        if (!anyCollisionStayReceiver(*a) && !anyCollisionStayReceiver(*b)) continue;
        const btRigidBody* bodyA = a->bulletBody();
        const btRigidBody* bodyB = b->bulletBody();
        // Bullet expects the offset from the centre of mass and adds the spin: turning at 2 rad/s
        // about Z, a point 0.5 along X moves at 1 along Y. These are speeds after the solver has
        // responded to the contact.
        const vec3 velocityA =
            bodyA ? toVec3(bodyA->getVelocityInLocalPoint(toBullet(pair.point) - bodyA->getCenterOfMassPosition()))
                  : vec3(0.0f);
        const vec3 velocityB =
            bodyB ? toVec3(bodyB->getVelocityInLocalPoint(toBullet(pair.point) - bodyB->getCenterOfMassPosition()))
                  : vec3(0.0f);
        // Both views are made before any callback runs, so what A's components do cannot alter the
        // contact data B receives. The normal and velocity change sign between them.
        const Collision forA = describeOther(*b, pair.point, pair.normalOnB, velocityB - velocityA);
        const Collision forB = describeOther(*a, pair.point, -pair.normalOnB, velocityA - velocityB);
        forEachReceiver(*a, [&](Component& c) {
            // The collision holds plain pointers to the other side, so its existence is checked
            // again before each call.
            if (pair.b) ComponentCallbacks::collisionStay(c, forA);
        });
        if (pair.a && pair.b)
            forEachReceiver(*b, [&](Component& c) {
                if (pair.a) ComponentCallbacks::collisionStay(c, forB);
            });
    }
    // Replaced only after the loop, which compares against the previous set throughout.
    state_->lastTriggerPairs = std::move(triggerPairs);
}

std::optional<RaycastHit> PhysicsWorld::raycast(vec3 origin, vec3 direction, std::optional<float> maxDistance,
                                                unsigned layerMask) {
    const float length = glm::length(direction);
    if (length <= 0.0f || (maxDistance && *maxDistance <= 0.0f)) return std::nullopt;
    syncTransforms();
    const float reach = maxDistance ? *maxDistance : 1.0e5f;
    const btVector3 from = toBullet(origin);
    // Dividing by the length makes reach a true distance: direction (0, 0, -2) with a maximum of
    // 10 ends 10 units away. A hit at fraction 0.25 is then at distance 2.5.
    const btVector3 to = toBullet(origin + direction / length * reach);
    MaskedClosestHit callback(from, to, layerMask);
    callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact normals on round shapes
    state_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    Collider* collider = colliderOf(callback.m_collisionObject);
    if (!collider) return std::nullopt;
    RaycastHit hit;
    hit.point = toVec3(callback.m_hitPointWorld);
    hit.normal = glm::normalize(toVec3(callback.m_hitNormalWorld));
    hit.distance = callback.m_closestHitFraction * reach;
    hit.collider = collider;
    hit.object = &collider->object();
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::raycastFromScreen(vec2 screenPoint, std::optional<float> maxDistance,
                                                          unsigned layerMask) {
    Camera* camera = Camera::main(app_);
    if (!camera) return std::nullopt;
    return raycast(camera->screenPointToRay(screenPoint, app_.screen()), maxDistance, layerMask);
}

}  // namespace engine
