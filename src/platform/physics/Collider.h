#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class btCollisionShape;
class btRigidBody;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderBody;

// A shape in the physics world. Without a rigid body on its object it is static (it still
// follows its transform when game code moves it); with one it is that body's shape. A trigger
// reports overlaps and does not push; a ray-cast-only collider is seen by ray casts alone (it
// touches nothing, so it costs no contact work). Colliders that share a collision group other
// than 0 never touch or trigger each other (the segments of one rope). The shape is scaled by the
// transform's world scale. Friction and bounciness are its physic material.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // The fields every collider shares; each shape's Describe calls this first.
    template <class T>
    static void describeCommon(ClassInfo<T>& info) {
        info.field("isTrigger", &Collider::isTrigger)
            .field("raycastOnly", &Collider::raycastOnly)
            .field("collisionGroup", &Collider::collisionGroup)
            .atLeast(0)
            .field("center", &Collider::center)
            .field("friction", &Collider::friction)
            .atLeast(0)
            .field("bounciness", &Collider::bounciness)
            .atLeast(0);
    }

    bool isTrigger = false;
    bool raycastOnly = false;  // only ray casts see it: no contacts, no trigger or collision callbacks
    int collisionGroup = 0;    // 0: none; colliders of the same other group are never paired
    vec3 center{0.0f};         // offset of the shape in the object's local space
    float friction = 0.6f;     // 0 slides freely; about 1 grips
    float bounciness = 0.0f;   // 0 stops dead, 1 bounces back fully

    Rigidbody* attachedRigidbody() const;
    // Rebuilds the shape at the next step or query. Changes to the fields, the scale, the rigid
    // body's type or a mesh are noticed without it.
    void markChanged() { changed_ = true; }

    // Internal to the physics module.
    btRigidBody* bulletBody() const;
    // Builds or updates the Bullet object: shape, body type, pose, layer. A collider whose shape
    // cannot be made (a zero scale, a mesh collider without a usable mesh) stays out of the world
    // and is tried again only once something it is built from changes.
    void sync(PhysicsWorld& world);
    void release(PhysicsWorld& world);
    uint64_t id() const { return id_; }
    // After a step: the pose of a dynamic body onto the transform.
    void writeBack();

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

    // The shape in the collider's space, already scaled by `scale` (the world scale); nullptr when
    // the fields are bad. `dynamic` says whether a movable non-kinematic body will use it.
    virtual std::unique_ptr<btCollisionShape> makeShape(vec3 scale, bool dynamic) = 0;
    // True when the shape's own fields differ from those it was built from.
    virtual bool shapeFieldsChanged() const = 0;
    // Checks the fields scene files set; logs an error naming object and field when one is bad.
    virtual bool validate() const = 0;
    // True when makeShape already moved the shape by `center` (otherwise a compound wraps it).
    virtual bool placesCenterItself() const { return false; }
    void logBadField(const char* field, const char* problem) const;

private:
    // Whether anything the Bullet object was built from (or last failed to be built from) changed.
    bool needsRebuild() const;
    void rebuild(PhysicsWorld& world);
    void applyRigidbodySettings(PhysicsWorld& world);

    std::unique_ptr<ColliderBody> body_;
    Ref<Rigidbody> rigidbody_;
    uint64_t id_ = 0;
    bool changed_ = true;
    bool valid_ = true;
};

}  // namespace engine
