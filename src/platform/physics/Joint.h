#pragma once
#include <memory>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;

// Ties this object's rigid body to `connectedBody`, or to a fixed point in the world when that is
// empty. A joint needs a rigid body on its object: adding a joint (in code or in a scene file) to
// an object without one adds a Rigidbody with its defaults first — mass 1, no drag, angular drag
// 0.05, gravity on, not kinematic, nothing frozen — so code that adds a joint can connect the
// next joint to that body at once. The body still needs a collider to enter the world. `anchor` is in this body's local
// space; `connectedAnchor` in the connected body's (or in world space without one) and, unless
// `autoConfigureConnectedAnchor` is off, it is computed when the joint is first built so that the bodies keep their
// starting placement. Destroying or disabling the joint lets the bodies go.
class Joint : public Component {
public:
    template <class T>
    static void describeCommon(ClassInfo<T>& info) {
        info.template needs<Rigidbody>();
        info.field("connectedBody", &Joint::connectedBody)
            .field("anchor", &Joint::anchor)
            .field("connectedAnchor", &Joint::connectedAnchor)
            .field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor);
    }

    Ref<Rigidbody> connectedBody;
    vec3 anchor{0.0f};
    vec3 connectedAnchor{0.0f};
    bool autoConfigureConnectedAnchor = true;

    // Internal to the physics module.
    void sync(PhysicsWorld& world);
    virtual void beforeStep(PhysicsWorld& /*world*/, float /*seconds*/) {}
    virtual void release(PhysicsWorld& world) = 0;
    virtual bool uses(const btRigidBody& body) const = 0;

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

    // Builds the Bullet side between the two bodies (`other` is nullptr for a world anchor).
    virtual void build(PhysicsWorld& world, btRigidBody& own, btRigidBody* other) = 0;
    virtual bool built() const = 0;
    // The two Bullet bodies, once both colliders exist; false while one is missing.
    bool findBodies(PhysicsWorld& world, btRigidBody*& own, btRigidBody*& other);
    void configureConnectedAnchor(const btRigidBody& own, const btRigidBody* other);

    bool anchorConfigured_ = false;
    bool hadConnectedBody_ = false;
};

}  // namespace engine
