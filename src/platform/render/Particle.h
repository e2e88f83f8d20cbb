#pragma once
#include "platform/core/Math.h"

namespace engine {

// One live particle of a particle system.
struct Particle {
    vec3 position{0.0f};  // world space, or the system's local space when it does not simulate in world space
    vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    Color colour{1.0f};
};

}  // namespace engine
