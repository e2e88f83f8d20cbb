#include "platform/core/Math.h"

#include <cmath>

namespace engine {

float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped -= 360.0f;  // fmod of a tiny negative can round up to 360
    return wrapped;
}

quat quatFromEuler(vec3 degrees) {
    const vec3 r = glm::radians(degrees);
    const quat qx = glm::angleAxis(r.x, kWorldRight);
    const quat qy = glm::angleAxis(r.y, kWorldUp);
    const quat qz = glm::angleAxis(r.z, kWorldForward);
    return qy * qx * qz;
}

vec3 eulerFromQuat(quat q) {
    // With M = Ry * Rx * Rz: m12 = -sin x, m02 / m22 = tan y, m10 / m11 = tan z (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int column) { return m[column][row]; };
    const float sinX = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: Y and Z turn about the same axis; put it all in Y.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

quat fromToRotation(vec3 from, vec3 to) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength == 0.0f || toLength == 0.0f) return quat(1, 0, 0, 0);
    const vec3 a = from / fromLength;
    const vec3 b = to / toLength;
    const float cosine = glm::dot(a, b);
    if (cosine < -0.999999f) {
        // Opposite directions: turn half a circle about any axis perpendicular to `a`.
        vec3 axis = glm::cross(kWorldRight, a);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(kWorldUp, a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const vec3 axis = glm::cross(a, b);
    return glm::normalize(quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

quat lookRotation(vec3 forward, vec3 up) {
    if (glm::length(forward) == 0.0f) return quat(1, 0, 0, 0);
    const vec3 f = glm::normalize(forward);
    vec3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {
        // Looking straight along `up`: any right axis will do; keep it stable.
        right = glm::cross(kWorldForward, f);
        if (glm::length(right) < 1e-6f) right = kWorldRight;
    }
    right = glm::normalize(right);
    const vec3 trueUp = glm::cross(f, right);
    return glm::quat_cast(glm::mat3(right, trueUp, f));
}

}  // namespace engine
