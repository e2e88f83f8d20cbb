#pragma once

namespace engine {
class ClassRegistry;
}

// Registers the wound-care clinic's component classes for scene files.
void registerClinicClasses(engine::ClassRegistry& registry);
