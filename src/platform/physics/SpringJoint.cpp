/*
 * Applies a spring and damper force between two anchor points ahead of a physics step, without
 * creating a Bullet constraint. build only remembers the two bodies, which the joint does not own,
 * and release forgets them, after which beforeStep does nothing. The force is worked out afresh
 * from the bodies' current positions and velocities, so the measured distance is the only result
 * kept between steps.
 */
#include "platform/physics/SpringJoint.h"

#include "platform/core/App.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldState.h"

namespace engine {

using physics::toBullet;

void SpringJoint::Describe(ClassInfo<SpringJoint>& info) {
    describeCommon(info);
    info.field("spring", &SpringJoint::spring)
        .atLeast(0)
        .field("damper", &SpringJoint::damper)
        .atLeast(0)
        .field("minDistance", &SpringJoint::minDistance)
        .atLeast(0)
        .field("maxDistance", &SpringJoint::maxDistance)
        .atLeast(0)
        .field("tolerance", &SpringJoint::tolerance)
        .atLeast(0)
        .field("massScale", &SpringJoint::massScale)
        .greaterThan(0)
        .field("connectedMassScale", &SpringJoint::connectedMassScale)
        .greaterThan(0);
}

void SpringJoint::onCreated() {
    auto check = [this](float& value, const char* field, float minimum, bool strict) {
        // NaN fails both comparisons, so it is replaced like a value that is too small.
        if (strict ? value > minimum : value >= minimum) return;
        app().log().error(object().path() + ": SpringJoint." + field + " must be " +
                          (strict ? "greater than " : "at least ") + std::to_string(minimum) + "; using " +
                          (strict ? "1" : "0"));
        value = strict ? 1.0f : 0.0f;
    };
    check(spring, "spring", 0.0f, false);
    check(damper, "damper", 0.0f, false);
    check(minDistance, "minDistance", 0.0f, false);
    check(maxDistance, "maxDistance", 0.0f, false);
    check(tolerance, "tolerance", 0.0f, false);
    check(massScale, "massScale", 0.0f, true);
    check(connectedMassScale, "connectedMassScale", 0.0f, true);
    // Runs after the single checks, so both limits are already valid numbers: a minimum of 2 with
    // a maximum of 1 gives a maximum of 2.
    if (maxDistance < minDistance) {
        app().log().error(object().path() + ": SpringJoint.maxDistance is less than minDistance; using minDistance");
        maxDistance = minDistance;
    }
}

void SpringJoint::build(PhysicsWorld&, btRigidBody& own, btRigidBody* other) {
    own_ = &own;
    other_ = other;
}

void SpringJoint::release(PhysicsWorld&) {
    own_ = nullptr;
    other_ = nullptr;
}

void SpringJoint::beforeStep(PhysicsWorld&, float) {
    if (!own_) return;
    const btVector3 a = own_->getWorldTransform() * toBullet(anchor);
    // Without a second body, connectedAnchor is taken as a fixed point in world space.
    const btVector3 b = other_ ? other_->getWorldTransform() * toBullet(connectedAnchor) : toBullet(connectedAnchor);
    const btVector3 delta = b - a;
    distance_ = delta.length();
    float stretch = 0.0f;
    // Tolerance only decides whether the spring acts; stretch is measured from the limit itself.
    // With a maximum of 2 and a tolerance of 0.025, a distance of 2.02 gives no force and 2.1
    // gives a stretch of 0.1.
    if (distance_ > maxDistance + tolerance)
        stretch = distance_ - maxDistance;
    else if (distance_ < minDistance - tolerance)
        stretch = distance_ - minDistance;
    // Coinciding anchors have no direction to push along, and dividing by their distance would
    // blow up.
    if (stretch == 0.0f || distance_ < 1e-6f) return;
    const btVector3 axis = delta / distance_;
    // Bullet expects an offset from the centre of mass, in world axes; the result includes the
    // speed due to spin.
    const btVector3 velocityA = own_->getVelocityInLocalPoint(a - own_->getCenterOfMassPosition());
    const btVector3 velocityB =
        other_ ? other_->getVelocityInLocalPoint(b - other_->getCenterOfMassPosition()) : btVector3(0, 0, 0);
    const float stretching = (velocityB - velocityA).dot(axis);
    // Positive pulls the own body towards the other anchor: spring 10, stretch 0.1, damper 0.2 and
    // a separating speed of 0.5 give 1 + 0.1 = 1.1.
    const btVector3 force = axis * (spring * stretch + damper * stretching);
    if (!own_->isStaticOrKinematicObject()) {
        own_->applyForce(force / massScale, a - own_->getCenterOfMassPosition());
        own_->activate(true);
    }
    if (other_ && !other_->isStaticOrKinematicObject()) {
        other_->applyForce(-force / connectedMassScale, b - other_->getCenterOfMassPosition());
        other_->activate(true);
    }
}

}  // namespace engine
