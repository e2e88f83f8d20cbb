/*
 * Works in passes over the cloth: collect the middle pieces, tune the joints and note the loose
 * ones, release the bodies, remove the noted joints, then attach the fabric copies. The two member
 * lists carry the finds from the early passes to the late ones.
 */
#include "rescue/JointAyar.h"

#include "platform/core/App.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SpringJoint.h"
#include "platform/scene/SceneManager.h"

void JointAyar::Describe(engine::ClassInfo<JointAyar>& info) {
    info.templateField("kumasSeamless", &JointAyar::kumasSeamless).field("spawnParca", &JointAyar::spawnParca);
}

void JointAyar::onStart() {
    for (engine::SceneObject* piece : object().selfAndDescendants()) {
        if (piece->name() == "Orta") ortalar.emplace_back(&piece->transform());
    }
    for (engine::SpringJoint* joint : object().getComponentsInChildren<engine::SpringJoint>()) {
        joint->spring = kSpring;
        joint->damper = kDamper;
        joint->maxDistance = kMaxDistance;
        joint->tolerance = kTolerance;
        if (auto* body = joint->getComponent<engine::Rigidbody>()) {
            body->drag = kDrag;
            body->angularDrag = kAngularDrag;
            body->freezeRotationY = true;  // added to what the scene froze
        }
        joint->massScale = kMassScale;
        // Only noted here and destroyed in a later loop, so no joint disappears while the joints
        // are still being walked.
        if (!joint->connectedBody) unconnecteds.emplace_back(joint);
    }
    for (engine::Rigidbody* body : object().getComponentsInChildren<engine::Rigidbody>()) body->isKinematic = false;
    for (const engine::Ref<engine::SpringJoint>& joint : unconnecteds) {
        if (joint) joint->destroy();
    }
    if (!spawnParca) return;
    for (const engine::Ref<engine::Transform>& middle : ortalar) {
        if (middle) attachSeamlessPiece(*middle);
    }
}

void JointAyar::attachSeamlessPiece(engine::Transform& middle) {
    if (auto* body = middle.object().getComponent<engine::Rigidbody>()) {
        // The copy becomes a child of this piece and turns with it, so freezing all three axes
        // also keeps physics from tipping the copy.
        body->freezeRotationX = body->freezeRotationY = body->freezeRotationZ = true;
    }
    // This position is provisional: the zero local position set at the end moves the copy onto the
    // middle piece.
    engine::SceneObject* copy =
        app().scenes().instantiateAt(kumasSeamless, transform().position(), engine::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!copy) return;  // logged by the scene manager
    // Turned before it gets its parent, so the 90 degrees about X are not measured against the
    // middle piece's own rotation.
    copy->transform().setEulerAngles({90.0f, 0.0f, 0.0f});
    copy->transform().setParent(&middle, true);
    copy->transform().setLocalPosition(engine::vec3(0.0f));
}
