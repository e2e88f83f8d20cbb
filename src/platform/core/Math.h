#pragma once
// Vector and rotation maths shared by the engine and the game. Coordinates are left-handed:
// +X right, +Y up, +Z forward. Euler angles are degrees, applied Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;
using Color = glm::vec4;

inline constexpr vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr vec3 kWorldRight{1.0f, 0.0f, 0.0f};
inline constexpr vec3 kWorldForward{0.0f, 0.0f, 1.0f};

// The rotation for Euler angles in degrees (Z first, then X, then Y).
quat quatFromEuler(vec3 degrees);
// Euler angles in degrees for a rotation, each in [0, 360).
vec3 eulerFromQuat(quat q);
// The shortest rotation that turns direction `from` into direction `to`.
quat fromToRotation(vec3 from, vec3 to);
// The rotation whose forward (+Z) is `forward` and whose up is as close to `up` as it can be.
quat lookRotation(vec3 forward, vec3 up = kWorldUp);
// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);

}  // namespace engine
