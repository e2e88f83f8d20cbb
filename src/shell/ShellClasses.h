#pragma once

namespace engine {
class ClassRegistry;
}

// Registers the game shell's component classes for scene files.
void registerShellClasses(engine::ClassRegistry& registry);
