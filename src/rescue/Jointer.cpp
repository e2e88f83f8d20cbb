/*
 * Builds the chains in two passes. The first hands out bodies and joints by depth below the own
 * object; the second links each joint to its parent's body, which relies on the parents having
 * been equipped already.
 */
#include "rescue/Jointer.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/SphereCollider.h"

namespace {

// How many levels `piece` lies below `top`.
int depthBelow(const engine::SceneObject& piece, const engine::SceneObject& top) {
    int depth = 0;
    // Counts steps up the parent links: the own object gives 0, its child 1, a grandchild 2.
    for (const engine::Transform* t = &piece.transform(); t && t != &top.transform(); t = t->parent()) ++depth;
    return depth;
}

// Reuses a body the piece already has, but overwrites its drag values either way.
engine::Rigidbody& bodyOf(engine::SceneObject& piece) {
    auto* body = piece.getComponent<engine::Rigidbody>();
    if (!body) body = piece.addComponent<engine::Rigidbody>();
    body->drag = Jointer::kDrag;
    body->angularDrag = Jointer::kAngularDrag;
    return *body;
}

}  // namespace

void Jointer::Describe(engine::ClassInfo<Jointer>&) {}

void Jointer::onStart() {
    for (engine::SceneObject* piece : object().selfAndDescendants()) {
        const int depth = depthBelow(*piece, object());
        if (depth >= 2) {
            bodyOf(*piece);
            auto* joint = piece->addComponent<engine::ConfigurableJoint>();
            joint->xMotion = engine::JointMotion::Locked;
            joint->yMotion = engine::JointMotion::Locked;
            joint->zMotion = engine::JointMotion::Locked;
        } else if (depth == 1) {
            bodyOf(*piece).isKinematic = true;
            piece->addComponent<engine::SphereCollider>()->radius = kColliderRadius;
        }
    }
    // In a chain A > B > C > D under the own object A, B is kinematic without a joint from here, C
    // gets a joint with no connected body, and D is linked to C.
    for (engine::ConfigurableJoint* joint : object().getComponentsInChildren<engine::ConfigurableJoint>()) {
        engine::SceneObject& piece = joint->object();
        piece.addComponent<engine::SphereCollider>()->radius = kColliderRadius;
        engine::SceneObject* parent = piece.parentObject();
        if (parent && parent->getComponent<engine::ConfigurableJoint>()) {
            joint->connectedBody = parent->getComponent<engine::Rigidbody>();
        }
    }
}
