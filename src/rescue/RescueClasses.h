#pragma once

namespace engine {
class ClassRegistry;
}

// Registers the rope rescue's component classes for scene files.
void registerRescueClasses(engine::ClassRegistry& registry);
