/*
 * Turns six per-axis settings into one Bullet six-degree-of-freedom constraint and takes it down
 * again. Building places a joint frame on each side, converts every axis setting to a lower and an
 * upper bound and adds the constraint to the world; releasing undoes that. The Bullet world holds
 * a plain pointer to the constraint, so it has to be removed there before it is destroyed.
 */
#include "platform/physics/ConfigurableJoint.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldState.h"

namespace engine {

using physics::toBullet;

namespace {

const std::vector<std::pair<std::string, JointMotion>> kMotionNames = {
    {"Locked", JointMotion::Locked}, {"Limited", JointMotion::Limited}, {"Free", JointMotion::Free}};

// Bullet reads lower > upper as a free axis and lower == upper as a locked one.
void limits(JointMotion motion, float limit, float& lower, float& upper) {
    switch (motion) {
        case JointMotion::Locked:
            lower = upper = 0.0f;
            return;
        // A limit of 0.5 gives -0.5 to 0.5; a limit of 0 makes the bounds equal, which locks the
        // axis.
        case JointMotion::Limited:
            lower = -limit, upper = limit;
            return;
        case JointMotion::Free:
            lower = 1.0f, upper = -1.0f;
            return;
    }
}

}  // namespace

ConfigurableJoint::ConfigurableJoint() = default;
ConfigurableJoint::~ConfigurableJoint() = default;

void ConfigurableJoint::Describe(ClassInfo<ConfigurableJoint>& info) {
    describeCommon(info);
    info.enumField("xMotion", &ConfigurableJoint::xMotion, kMotionNames)
        .enumField("yMotion", &ConfigurableJoint::yMotion, kMotionNames)
        .enumField("zMotion", &ConfigurableJoint::zMotion, kMotionNames)
        .enumField("angularXMotion", &ConfigurableJoint::angularXMotion, kMotionNames)
        .enumField("angularYMotion", &ConfigurableJoint::angularYMotion, kMotionNames)
        .enumField("angularZMotion", &ConfigurableJoint::angularZMotion, kMotionNames)
        .field("linearLimit", &ConfigurableJoint::linearLimit)
        .atLeast(0)
        .field("angularLimit", &ConfigurableJoint::angularLimit)
        .atLeast(0);
}

// A negative limit would swap the bounds: -2 on a Limited axis gives lower 2 and upper -2, which
// Bullet reads as free.
void ConfigurableJoint::onCreated() {
    if (linearLimit < 0.0f) {
        app().log().error(object().path() + ": ConfigurableJoint.linearLimit must not be negative; using 0");
        linearLimit = 0.0f;
    }
    if (angularLimit < 0.0f) {
        app().log().error(object().path() + ": ConfigurableJoint.angularLimit must not be negative; using 0");
        angularLimit = 0.0f;
    }
}

void ConfigurableJoint::build(PhysicsWorld& world, btRigidBody& own, btRigidBody* other) {
    // This body's frame sits at the anchor with the body's axes; the other frame is the same
    // placement seen from the connected body (or the world).
    const btTransform frameInOwn(btQuaternion::getIdentity(), toBullet(anchor));
    if (other) {
        const btTransform ownPose = own.getWorldTransform();
        // Takes the joint frame from this body to the world, then into the other body's space.
        // Only its rotation survives, since the origin is replaced next, so angles count from how
        // the bodies are turned at build time.
        btTransform frameInOther = other->getWorldTransform().inverse() * ownPose * frameInOwn;
        frameInOther.setOrigin(toBullet(connectedAnchor));
        constraint_ = std::make_unique<btGeneric6DofConstraint>(own, *other, frameInOwn, frameInOther, true);
    } else {
        // Bullet's one-body form pins body "B" to the world at its current frame.
        constraint_ = std::make_unique<btGeneric6DofConstraint>(own, frameInOwn, false);
        // In this form Bullet's own fixed body is A and ours is B, so frame A is in world space
        // and takes connectedAnchor as it is.
        btTransform& fixedFrame = constraint_->getFrameOffsetA();
        fixedFrame.setOrigin(toBullet(connectedAnchor));
    }
    float lower[3], upper[3];
    const JointMotion linear[3] = {xMotion, yMotion, zMotion};
    for (int i = 0; i < 3; ++i) limits(linear[i], linearLimit, lower[i], upper[i]);
    constraint_->setLinearLowerLimit(btVector3(lower[0], lower[1], lower[2]));
    constraint_->setLinearUpperLimit(btVector3(upper[0], upper[1], upper[2]));
    const JointMotion angular[3] = {angularXMotion, angularYMotion, angularZMotion};
    const float radians = glm::radians(angularLimit);
    for (int i = 0; i < 3; ++i) {
        // Y is the middle Euler angle, which degenerates at ±90 degrees, so an angularLimit of 120
        // gives 120 on X and Z but 85 on Y.
        const float limit = i == 1 ? std::min(radians, glm::radians(85.0f)) : radians;
        limits(angular[i], limit, lower[i], upper[i]);
    }
    constraint_->setAngularLowerLimit(btVector3(lower[0], lower[1], lower[2]));
    constraint_->setAngularUpperLimit(btVector3(upper[0], upper[1], upper[2]));
    // The true flag keeps the linked bodies from colliding with each other.
    world.state().world.addConstraint(constraint_.get(), true);
    own.activate(true);
    if (other) other->activate(true);
}

void ConfigurableJoint::release(PhysicsWorld& world) {
    if (!constraint_) return;
    world.state().world.removeConstraint(constraint_.get());
    // Sleeping bodies must wake to react to the lost joint. The bodies are read from the
    // constraint, so this comes before the reset.
    for (btRigidBody* body : {&constraint_->getRigidBodyA(), &constraint_->getRigidBodyB()}) {
        if (!body->isStaticObject()) body->activate(true);
    }
    constraint_.reset();
}

bool ConfigurableJoint::uses(const btRigidBody& body) const {
    return constraint_ && (&constraint_->getRigidBodyA() == &body || &constraint_->getRigidBodyB() == &body);
}

}  // namespace engine
