#include "rescue/KumasRiggedVers.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

void KumasRiggedVers::Describe(engine::ClassInfo<KumasRiggedVers>& info) {
    info.operation("OpenCLothe", &KumasRiggedVers::OpenCLothe);
}

void KumasRiggedVers::onStart() { callLater("OpenCLothe", kOpenDelay); }

void KumasRiggedVers::OpenCLothe() {
    for (engine::Rigidbody* body : object().getComponentsInChildren<engine::Rigidbody>()) {
        // A piece without a sphere collider keeps the collider it has; it is let go all the same.
        if (auto* collider = body->object().getComponent<engine::SphereCollider>()) {
            collider->radius = kOpenRadius;
            collider->isTrigger = false;
        }
        body->isKinematic = false;
    }
}
