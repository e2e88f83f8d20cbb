#pragma once
#include "platform/core/Math.h"

namespace engine {

class Collider;
class SceneObject;

// The nearest hit of a ray cast.
struct RaycastHit {
    vec3 point{0.0f};
    vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
};

// Every layer: the default mask of ray casts.
inline constexpr unsigned kAllLayers = 0xFFFFFFFFu;

}  // namespace engine
