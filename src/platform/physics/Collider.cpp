#include "platform/physics/Collider.h"

#include <algorithm>
#include <string>

#include "platform/core/App.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldState.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using physics::toBullet;
using physics::toQuat;
using physics::toVec3;

namespace {

bool nearlyEqual(vec3 a, vec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), vec3(1e-5f))); }

// Which broadphase pairs Bullet considers: static solid shapes never pair with each other; a
// trigger pairs with every moving body and every other trigger, and a trigger on a moving body
// with static shapes, too. A ray-cast-only shape pairs with nothing (ray casts filter by layer
// alone). Colliders of one collision group are kept apart afterwards by the world's pair filter.
void collisionFilter(const ColliderBody& made, int& group, int& mask) {
    const bool trigger = made.trigger, hasRigidbody = made.hasRigidbody, kinematic = made.kinematic;
    const int all = btBroadphaseProxy::AllFilter;
    const int fixed = btBroadphaseProxy::StaticFilter;
    if (made.raycastOnly) {
        group = btBroadphaseProxy::SensorTrigger;
        mask = 0;
    } else if (trigger) {
        group = btBroadphaseProxy::SensorTrigger;
        mask = hasRigidbody ? all : all ^ fixed;
    } else if (!hasRigidbody) {
        group = fixed;
        mask = all ^ fixed;
    } else if (kinematic) {
        group = btBroadphaseProxy::KinematicFilter;
        mask = all ^ fixed;
    } else {
        group = btBroadphaseProxy::DefaultFilter;
        mask = all;
    }
}

// Bullet's damping is the fraction of velocity lost per second; drag d over a step dt keeps
// 1 / (1 + d dt) of it, which over one second is (1 + d dt)^(-1/dt).
float dampingFromDrag(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

Collider::Collider() = default;
Collider::~Collider() = default;

Rigidbody* Collider::attachedRigidbody() const { return rigidbody_.get(); }

btRigidBody* Collider::bulletBody() const { return body_ ? body_->body.get() : nullptr; }

void Collider::logBadField(const char* field, const char* problem) const {
    app().log().error(object().path() + ": " + className() + "." + field + " " + problem +
                      "; the collider stays out of the physics world");
}

void Collider::onCreated() {
    valid_ = validate();
    if (friction < 0.0f) logBadField("friction", "must not be negative"), valid_ = false;
    if (bounciness < 0.0f) logBadField("bounciness", "must not be negative"), valid_ = false;
}

void Collider::onEnabled() {
    changed_ = true;
    PhysicsWorld::of(app()).addCollider(*this);
}

void Collider::onDisabled() {
    if (PhysicsWorld* world = app().findModule<PhysicsWorld>()) world->removeCollider(*this);
}

void Collider::onDestroyed() {
    if (PhysicsWorld* world = app().findModule<PhysicsWorld>()) world->removeCollider(*this);
}

void Collider::release(PhysicsWorld& world) {
    if (!body_) return;
    if (body_->body) {
        world.detachJoints(*body_->body);
        if (body_->inWorld) world.state().world.removeRigidBody(body_->body.get());
    }
    body_.reset();
}

bool Collider::needsRebuild() const {
    if (!body_ || changed_) return true;
    const Rigidbody* rigidbody = rigidbody_.get();
    if (body_->hasRigidbody && (!rigidbody || rigidbody->destroyPending())) return true;
    if (isTrigger != body_->trigger || raycastOnly != body_->raycastOnly || collisionGroup != body_->collisionGroup ||
        !nearlyEqual(center, body_->center) || shapeFieldsChanged()) {
        return true;
    }
    // The scale is read only when the transform changed since the last build or move.
    return transform().revision() != body_->transformRevision && !nearlyEqual(transform().lossyScale(), body_->scale);
}

void Collider::sync(PhysicsWorld& world) {
    if (!valid_) return;
    if (needsRebuild()) {
        rebuild(world);
        return;
    }
    if (!body_->body) {
        // The last build made no shape and nothing it was made from has changed: stay out, and
        // do not read the scale again until the transform moves.
        body_->transformRevision = transform().revision();
        return;
    }
    btRigidBody& body = *body_->body;
    if (transform().revision() != body_->transformRevision) {
        const btTransform pose = physics::toBullet(transform().position(), transform().rotation());
        body.setWorldTransform(pose);
        if (!body_->kinematic) body.setInterpolationWorldTransform(pose);
        if (body_->hasRigidbody) body.activate(true);
        world.state().world.updateSingleAabb(&body);
        body_->transformRevision = transform().revision();
    }
    body.setUserIndex(object().layer());
    body.setFriction(friction);
    body.setRestitution(bounciness);
    if (body_->hasRigidbody) applyRigidbodySettings(world);
}

void Collider::rebuild(PhysicsWorld& world) {
    release(world);
    changed_ = false;
    Rigidbody* rigidbody = getComponent<Rigidbody>();
    if (rigidbody && rigidbody->destroyPending()) rigidbody = nullptr;
    rigidbody_ = rigidbody;
    const bool dynamic = rigidbody && !rigidbody->isKinematic;

    auto made = std::make_unique<ColliderBody>();
    made->scale = transform().lossyScale();
    made->center = center;
    made->trigger = isTrigger;
    made->raycastOnly = raycastOnly;
    made->hasRigidbody = rigidbody != nullptr;
    made->kinematic = rigidbody && rigidbody->isKinematic;
    made->collisionGroup = collisionGroup;
    made->transformRevision = transform().revision();
    made->shape = makeShape(made->scale, dynamic);
    if (!made->shape) {
        // Kept without a body: what the attempt was made from, so that the next sync tries again
        // only once one of those inputs has changed (and the subclass's warning is not repeated).
        body_ = std::move(made);
        return;
    }
    if (center != vec3(0.0f) && !placesCenterItself()) {
        made->offset = std::make_unique<btCompoundShape>(false, 1);
        made->offset->addChildShape(btTransform(btQuaternion::getIdentity(), toBullet(center * made->scale)),
                                    made->shape.get());
    }
    btCollisionShape* shape = made->worldShape();
    made->mass = dynamic ? rigidbody->mass : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) shape->calculateLocalInertia(made->mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo construction(made->mass, nullptr, shape, inertia);
    construction.m_friction = friction;
    construction.m_restitution = bounciness;
    construction.m_startWorldTransform = physics::toBullet(transform().position(), transform().rotation());
    made->body = std::make_unique<btRigidBody>(construction);
    btRigidBody& body = *made->body;
    body.setUserPointer(this);
    body.setUserIndex(object().layer());
    body.setUserIndex2(collisionGroup);
    if (isTrigger) body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (made->kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
    }
    if (made->hasRigidbody) {
        // Continuous collision for fast bodies, sized from the shape so a small one cannot tunnel.
        btVector3 low, high;
        shape->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 extent = high - low;
        const float smallest = std::min({extent.x(), extent.y(), extent.z()});
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.4f);
    }
    body_ = std::move(made);
    if (!id_) id_ = world.nextColliderId();

    int group = 0, mask = 0;
    collisionFilter(*body_, group, mask);
    world.state().world.addRigidBody(&body, group, mask);
    body_->inWorld = true;
    if (body_->hasRigidbody) applyRigidbodySettings(world);
}

void Collider::applyRigidbodySettings(PhysicsWorld& world) {
    Rigidbody* rigidbody = rigidbody_.get();
    if (!rigidbody || !body_ || !body_->body) return;
    btRigidBody& body = *body_->body;
    btDiscreteDynamicsWorld& bullet = world.state().world;
    const bool kinematic = rigidbody->isKinematic;
    if (kinematic != body_->kinematic) {
        // Bullet caches the body type in the world: take it out, change flags and mass, put it back.
        bullet.removeRigidBody(&body);
        body_->kinematic = kinematic;
        if (kinematic) {
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.setMassProps(0.0f, btVector3(0, 0, 0));
            body.setActivationState(DISABLE_DEACTIVATION);
            body_->mass = 0.0f;
        } else {
            // The mass goes in before the body goes back, or Bullet files it as static.
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            btVector3 inertia(0, 0, 0);
            body.getCollisionShape()->calculateLocalInertia(rigidbody->mass, inertia);
            body.setMassProps(rigidbody->mass, inertia);
            body.updateInertiaTensor();
            body_->mass = rigidbody->mass;
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0.0f);
        }
        body.setInterpolationWorldTransform(body.getWorldTransform());
        int group = 0, mask = 0;
        collisionFilter(*body_, group, mask);
        bullet.addRigidBody(&body, group, mask);
    }
    if (!kinematic && rigidbody->mass != body_->mass && rigidbody->mass > 0.0f) {
        btVector3 inertia(0, 0, 0);
        body.getCollisionShape()->calculateLocalInertia(rigidbody->mass, inertia);
        body.setMassProps(rigidbody->mass, inertia);
        body.updateInertiaTensor();
        body_->mass = rigidbody->mass;
    }
    if (kinematic) return;
    const float dt = world.fixedStep();
    if (rigidbody->drag != body_->appliedDrag || rigidbody->angularDrag != body_->appliedAngularDrag ||
        dt != body_->appliedStep) {
        body.setDamping(dampingFromDrag(rigidbody->drag, dt), dampingFromDrag(rigidbody->angularDrag, dt));
        body_->appliedDrag = rigidbody->drag;
        body_->appliedAngularDrag = rigidbody->angularDrag;
        body_->appliedStep = dt;
    }
    body.setLinearFactor(btVector3(rigidbody->freezePositionX ? 0.0f : 1.0f, rigidbody->freezePositionY ? 0.0f : 1.0f,
                                   rigidbody->freezePositionZ ? 0.0f : 1.0f));
    body.setAngularFactor(btVector3(rigidbody->freezeRotationX ? 0.0f : 1.0f, rigidbody->freezeRotationY ? 0.0f : 1.0f,
                                    rigidbody->freezeRotationZ ? 0.0f : 1.0f));
    const btVector3 gravity = rigidbody->useGravity ? toBullet(world.gravity()) : btVector3(0, 0, 0);
    if (body.getGravity() != gravity) {
        if (rigidbody->useGravity)
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        else
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(gravity);
    }
}

void Collider::writeBack() {
    if (!body_ || !body_->body || !body_->hasRigidbody || body_->kinematic) return;
    const btRigidBody& body = *body_->body;
    if (!body.isActive()) return;
    const btTransform& pose = body.getWorldTransform();
    transform().setPosition(toVec3(pose.getOrigin()));
    transform().setRotation(glm::normalize(toQuat(pose.getRotation())));
    body_->transformRevision = transform().revision();
}

}  // namespace engine
