#pragma once

namespace engine {
class ClassRegistry;
}

// Registers the pet-care station's component classes for scene files.
void registerPetcareClasses(engine::ClassRegistry& registry);
