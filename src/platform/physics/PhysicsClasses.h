#pragma once

namespace engine {

class ClassRegistry;

// Registers the physics components: rigid bodies, colliders and joints.
void registerPhysicsClasses(ClassRegistry& registry);

}  // namespace engine
