/*
 * Passes velocities, forces and torques on to the Bullet body held by a collider on the same
 * object; the component keeps no Bullet pointer of its own. Calls go through readyBody, which
 * takes the first enabled collider, syncs it with the physics world and returns its body only if
 * that collider is attached to this component. Without such a body, reads give zero or false and
 * writes do nothing. Changes of motion are also ignored while isKinematic is set.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/App.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

using physics::toBullet;
using physics::toVec3;

void Rigidbody::Describe(ClassInfo<Rigidbody>& info) {
    info.field("mass", &Rigidbody::mass)
        .greaterThan(0)
        .field("drag", &Rigidbody::drag)
        .atLeast(0)
        .field("angularDrag", &Rigidbody::angularDrag)
        .atLeast(0)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("freezePositionX", &Rigidbody::freezePositionX)
        .field("freezePositionY", &Rigidbody::freezePositionY)
        .field("freezePositionZ", &Rigidbody::freezePositionZ)
        .field("freezeRotationX", &Rigidbody::freezeRotationX)
        .field("freezeRotationY", &Rigidbody::freezeRotationY)
        .field("freezeRotationZ", &Rigidbody::freezeRotationZ);
}

void Rigidbody::onCreated() {
    auto bad = [this](const char* field, const char* problem) {
        app().log().error(object().path() + ": Rigidbody." + field + " " + problem);
    };
    // Written as a negated comparison so that NaN, which fails every comparison, is replaced as
    // well; infinity passes the comparison and is caught by isfinite.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        bad("mass", "must be greater than zero; using 1");
        mass = 1.0f;
    }
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        bad("drag", "must not be negative; using 0");
        drag = 0.0f;
    }
    if (!(angularDrag >= 0.0f) || !std::isfinite(angularDrag)) {
        bad("angularDrag", "must not be negative; using 0");
        angularDrag = 0.0f;
    }
}

void Rigidbody::onEnabled() { notifyColliders(); }
void Rigidbody::onDestroyed() { notifyColliders(); }

void Rigidbody::notifyColliders() {
    // Marks disabled colliders too, not just the one collider() would pick.
    for (Collider* collider : object().getComponents<Collider>()) collider->markChanged();
}

Collider* Rigidbody::collider() const {
    for (Collider* c : object().getComponents<Collider>()) {
        if (c->activeAndEnabled()) return c;
    }
    return nullptr;
}

btRigidBody* Rigidbody::readyBody() const {
    Collider* c = collider();
    if (!c) return nullptr;
    // The sync must come before the attachment and the body are read, so that both reflect the
    // collider's present state.
    c->sync(PhysicsWorld::of(app()));
    return c->attachedRigidbody() == this ? c->bulletBody() : nullptr;
}

vec3 Rigidbody::velocity() const {
    const btRigidBody* body = readyBody();
    return body ? toVec3(body->getLinearVelocity()) : vec3(0.0f);
}

void Rigidbody::setVelocity(vec3 v) {
    if (btRigidBody* body = readyBody(); body && !isKinematic) {
        body->setLinearVelocity(toBullet(v));
        // Bullet does not integrate a sleeping body, and setting its velocity does not wake it.
        body->activate(true);
    }
}

vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* body = readyBody();
    return body ? toVec3(body->getAngularVelocity()) : vec3(0.0f);
}

void Rigidbody::setAngularVelocity(vec3 v) {
    if (btRigidBody* body = readyBody(); body && !isKinematic) {
        body->setAngularVelocity(toBullet(v));
        body->activate(true);
    }
}

void Rigidbody::addForce(vec3 force, ForceMode mode) {
    btRigidBody* body = readyBody();
    if (!body || isKinematic) return;
    // Removes the locked axes: with a linear factor of (1, 0, 1), a force of (3, 5, 0) becomes (3,
    // 0, 0). VelocityChange depends on this, because setLinearVelocity does not apply the factor
    // itself.
    const btVector3 f = toBullet(force) * body->getLinearFactor();
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides the force by the mass, so an acceleration of 2 on a mass of 3 is
            // passed as a force of 6.
            body->applyCentralForce(f * mass);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + f);
            break;
    }
    body->activate(true);
}

void Rigidbody::addTorque(vec3 torque, ForceMode mode) {
    btRigidBody* body = readyBody();
    if (!body || isKinematic) return;
    const btVector3 t = toBullet(torque) * body->getAngularFactor();
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia gives the inertia in world axes; Bullet's own
            // multiplication by the inverse then cancels it, leaving t as the angular
            // acceleration.
            body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t);
            break;
    }
    body->activate(true);
}

void Rigidbody::addRelativeForce(vec3 force, ForceMode mode) { addForce(transform().transformDirection(force), mode); }

void Rigidbody::addRelativeTorque(vec3 torque, ForceMode mode) {
    addTorque(transform().transformDirection(torque), mode);
}

bool Rigidbody::sleeping() const {
    const btRigidBody* body = readyBody();
    return body && !body->isActive();
}

void Rigidbody::wakeUp() {
    // Unlike the setters, this also acts on a kinematic body; the true argument makes Bullet
    // activate it regardless of its kind.
    if (btRigidBody* body = readyBody()) body->activate(true);
}

}  // namespace engine
