/*
 * Registers joints with the physics world and builds each one once the bodies it needs exist. Sync
 * finds the bodies, settles the connected anchor and then calls the subclass's build. If a body is
 * not ready it returns with nothing built, so a later sync can try again.
 */
#include "platform/physics/Joint.h"

#include "platform/core/App.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void Joint::onEnabled() { PhysicsWorld::of(app()).addJoint(*this); }

void Joint::onDisabled() {
    // Looks the world up without requiring it, since it may already be gone at shutdown.
    if (PhysicsWorld* world = app().findModule<PhysicsWorld>()) world->removeJoint(*this);
}

void Joint::onDestroyed() {
    if (PhysicsWorld* world = app().findModule<PhysicsWorld>()) world->removeJoint(*this);
}

bool Joint::findBodies(PhysicsWorld& world, btRigidBody*& own, btRigidBody*& other) {
    own = nullptr;
    other = nullptr;
    Rigidbody* body = getComponent<Rigidbody>();
    Collider* collider = body ? body->collider() : nullptr;
    if (!collider) return false;
    // Syncing first creates or refreshes the Bullet body, so the pose read for the anchor is
    // current.
    collider->sync(world);
    own = collider->bulletBody();
    if (!own) return false;
    if (Rigidbody* connected = connectedBody.get()) {
        Collider* otherCollider = connected->collider();
        if (!otherCollider) return false;
        otherCollider->sync(world);
        other = otherCollider->bulletBody();
        if (!other) return false;
    }
    return true;
}

void Joint::configureConnectedAnchor(const btRigidBody& own, const btRigidBody* other) {
    if (anchorConfigured_ || !autoConfigureConnectedAnchor) return;
    // Done once, so a rebuild after the bodies have drifted keeps the original attachment point.
    anchorConfigured_ = true;
    // With no rotations, own at (0,5,0) and anchor (0,-1,0) give world (0,4,0); for another body
    // at (0,1,0), connectedAnchor becomes (0,3,0).
    const btVector3 worldAnchor = own.getWorldTransform() * physics::toBullet(anchor);
    connectedAnchor = physics::toVec3(other ? other->getWorldTransform().inverse() * worldAnchor : worldAnchor);
}

void Joint::sync(PhysicsWorld& world) {
    // A connected body that was destroyed leaves the joint holding nothing, as if it were gone.
    if (hadConnectedBody_ && !connectedBody) {
        release(world);
        return;
    }
    if (built()) return;
    btRigidBody* own = nullptr;
    btRigidBody* other = nullptr;
    if (!findBodies(world, own, other)) return;
    // Remembered so that losing the other body later releases the joint rather than rebuilding it
    // pinned to the world.
    hadConnectedBody_ = other != nullptr;
    configureConnectedAnchor(*own, other);
    build(world, *own, other);
}

}  // namespace engine
