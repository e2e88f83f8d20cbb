#pragma once

namespace engine {

class ClassRegistry;

// Registers the engine's own component classes (UI elements, labels, buttons, ...). Every App
// does this when it is made; game subsystems register theirs with functions of their own.
void registerPlatformClasses(ClassRegistry& registry);

}  // namespace engine
