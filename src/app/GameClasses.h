#pragma once

namespace engine {
class ClassRegistry;
}

// Registers every game subsystem's component classes.
void registerGameClasses(engine::ClassRegistry& registry);
