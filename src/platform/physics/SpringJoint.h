#pragma once
#include "platform/physics/Joint.h"

namespace engine {

// Pulls the two anchors back like a spring once their distance leaves [minDistance, maxDistance]
// by more than `tolerance`: the pull is spring × stretch + damper × the speed at which the anchors
// move apart (stretch: the distance beyond the range, negative below it, which pushes them apart).
// `massScale` and `connectedMassScale` divide the force each body feels; static and kinematic
// bodies feel none.
class SpringJoint final : public Joint {
public:
    static void Describe(ClassInfo<SpringJoint>& info);

    float spring = 10.0f;
    float damper = 0.2f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    float tolerance = 0.025f;
    float massScale = 1.0f;
    float connectedMassScale = 1.0f;

    // The anchors' distance at the last step.
    float currentDistance() const { return distance_; }

    void beforeStep(PhysicsWorld& world, float seconds) override;
    void release(PhysicsWorld& world) override;
    bool uses(const btRigidBody& body) const override { return &body == own_ || &body == other_; }

protected:
    void onCreated() override;
    void build(PhysicsWorld& world, btRigidBody& own, btRigidBody* other) override;
    bool built() const override { return own_ != nullptr; }

private:
    btRigidBody* own_ = nullptr;
    btRigidBody* other_ = nullptr;
    float distance_ = 0.0f;
};

}  // namespace engine
