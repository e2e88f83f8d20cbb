#pragma once
#include <memory>

#include "platform/physics/Joint.h"

class btGeneric6DofConstraint;

namespace engine {

// How a joint treats one axis of motion.
enum class JointMotion : int { Locked, Limited, Free };

// A joint with each linear and angular axis (of this body's local frame) locked, limited or free.
// Limited linear axes move within ±linearLimit; limited angular axes turn within ±angularLimit
// degrees (the Y angle stays within ±85 degrees). The defaults make a ball joint (linear axes
// locked, angular ones free): what a chain of pieces needs to hang together and swing, and a
// safe start for a builder that locks or frees more.
class ConfigurableJoint final : public Joint {
public:
    ConfigurableJoint();
    ~ConfigurableJoint() override;
    static void Describe(ClassInfo<ConfigurableJoint>& info);

    JointMotion xMotion = JointMotion::Locked;
    JointMotion yMotion = JointMotion::Locked;
    JointMotion zMotion = JointMotion::Locked;
    JointMotion angularXMotion = JointMotion::Free;
    JointMotion angularYMotion = JointMotion::Free;
    JointMotion angularZMotion = JointMotion::Free;
    float linearLimit = 0.0f;
    float angularLimit = 45.0f;

    void release(PhysicsWorld& world) override;
    bool uses(const btRigidBody& body) const override;

protected:
    void onCreated() override;
    void build(PhysicsWorld& world, btRigidBody& own, btRigidBody* other) override;
    bool built() const override { return constraint_ != nullptr; }

private:
    std::unique_ptr<btGeneric6DofConstraint> constraint_;
};

}  // namespace engine
