#include "rescue/Kesici.h"

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SpringJoint.h"

namespace {

void collectSpringJoints(engine::SceneObject& object, std::vector<engine::SpringJoint*>& joints) {
    for (engine::SpringJoint* joint : object.getComponents<engine::SpringJoint>()) joints.push_back(joint);
    for (engine::Transform* child : object.transform().children()) {
        if (child->object().activeInHierarchy()) collectSpringJoints(child->object(), joints);
    }
}

}  // namespace

void Kesici::Describe(engine::ClassInfo<Kesici>& info) { info.field("ortakeser", &Kesici::ortakeser); }

void Kesici::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& piece = other.object();
    if (piece.name() == "Orta") piece.destroy();
    if (piece.getComponent<engine::SpringJoint>() && !ortakeser) {
        std::vector<engine::SpringJoint*> joints;
        collectSpringJoints(piece, joints);
        for (engine::SpringJoint* joint : joints) joint->destroy();
        piece.transform().setLocalScale(engine::vec3(0.0f));
    }
}
