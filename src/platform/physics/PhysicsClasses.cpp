/*
 * Enters the concrete physics components in the class registry, each under a string equal to its
 * C++ class name. The base class Joint has no entry because it is abstract and cannot be created
 * on its own; a new component type needs its own line here.
 */
#include "platform/physics/PhysicsClasses.h"

#include "platform/core/ClassRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/SpringJoint.h"

namespace engine {

void registerPhysicsClasses(ClassRegistry& registry) {
    registry.add<Rigidbody>("Rigidbody");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<MeshCollider>("MeshCollider");
    registry.add<PlaneCollider>("PlaneCollider");
    registry.add<ConfigurableJoint>("ConfigurableJoint");
    registry.add<SpringJoint>("SpringJoint");
}

}  // namespace engine
