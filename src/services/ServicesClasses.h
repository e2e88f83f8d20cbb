#pragma once

namespace engine {
class ClassRegistry;
}

// Registers the ad manager and the analytics sender (and their scene helpers).
void registerServicesClasses(engine::ClassRegistry& registry);
