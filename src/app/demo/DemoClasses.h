#pragma once

namespace engine {
class ClassRegistry;
}

// Registers the engine demo's component classes (scenes/demo.json).
void registerDemoClasses(engine::ClassRegistry& registry);
