/*
 * Equips and links the chain in a single walk, which has to reach a parent before its children,
 * because each child takes over the parent's body.
 */
#include "rescue/MainJoints.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/SphereCollider.h"

void MainJoints::Describe(engine::ClassInfo<MainJoints>&) {}

void MainJoints::onCreated() {
    for (engine::SceneObject* piece : object().selfAndDescendants()) {
        auto* joint = piece->addComponent<engine::ConfigurableJoint>();
        piece->addComponent<engine::SphereCollider>()->radius = kColliderRadius;
        // The own object stops here: its joint keeps no connected body and its turning stays
        // unlocked.
        if (piece == &object()) continue;
        joint->connectedBody = piece->parentObject()->getComponent<engine::Rigidbody>();
        joint->angularXMotion = engine::JointMotion::Locked;
        joint->angularYMotion = engine::JointMotion::Locked;
        joint->angularZMotion = engine::JointMotion::Locked;
    }
}
