#pragma once

namespace engine {
class ClassRegistry;
}

// Registers every game subsystem's component classes, and the engine demo's.
void registerGameClasses(engine::ClassRegistry& registry);
