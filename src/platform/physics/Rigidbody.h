#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btRigidBody;

namespace engine {

class Collider;

// How addForce / addTorque change a body: a force over the coming step, an instant impulse, an
// instant change of velocity, or an acceleration regardless of mass.
enum class ForceMode : int { Force, Impulse, VelocityChange, Acceleration };

// Makes the object's collider a moving body. A dynamic body falls under gravity and is pushed by
// contacts and forces; a kinematic one follows its transform and pushes others. The switch works
// both ways at run time. A rigid body needs a collider on the same object.
class Rigidbody final : public Component {
public:
    static void Describe(ClassInfo<Rigidbody>& info);

    float mass = 1.0f;
    float drag = 0.0f;          // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    bool useGravity = true;
    bool isKinematic = false;
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

    void setKinematic(bool kinematic) { isKinematic = kinematic; }
    bool dynamic() const { return !isKinematic; }

    vec3 velocity() const;
    void setVelocity(vec3 velocity);
    vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(vec3 velocity);
    // World axes.
    void addForce(vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(vec3 torque, ForceMode mode = ForceMode::Force);
    // The body's local axes.
    void addRelativeForce(vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(vec3 torque, ForceMode mode = ForceMode::Force);
    bool sleeping() const;
    void wakeUp();

    // The collider this body moves (the first enabled one on its object), or nullptr.
    Collider* collider() const;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDestroyed() override;

private:
    btRigidBody* readyBody() const;  // syncs and returns the Bullet body; nullptr if none
    void notifyColliders();
};

}  // namespace engine
