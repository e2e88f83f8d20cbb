/*
 * Reads generator parameters stored as lists of floats by name, giving back the caller's fallback
 * when a name is missing or its list is too short to use. The typed getters go through one private
 * lookup and convert what it finds.
 */
#include "platform/render/MeshParameters.h"

#include <cmath>

namespace engine {

// An empty list counts as missing, so a non-null result has an element 0 that callers read without
// checking.
const std::vector<float>* MeshParameters::find(std::string_view name) const {
    const auto it = values_.find(name);
    return it != values_.end() && !it->second.empty() ? &it->second : nullptr;
}

float MeshParameters::number(std::string_view name, float fallback) const {
    const std::vector<float>* values = find(name);
    return values ? (*values)[0] : fallback;
}

int MeshParameters::whole(std::string_view name, int fallback) const {
    const std::vector<float>* values = find(name);
    if (!values) return fallback;
    // Truncates towards zero, so 7.9 gives 7.
    const float value = (*values)[0];
    // Generators take small counts; anything outside stays at the fallback rather than overflowing.
    return std::isfinite(value) && std::fabs(value) < 1e6f ? static_cast<int>(value) : fallback;
}

vec2 MeshParameters::vector2(std::string_view name, vec2 fallback) const {
    const std::vector<float>* values = find(name);
    if (!values) return fallback;
    if (values->size() == 1) return vec2((*values)[0]);
    return {(*values)[0], (*values)[1]};
}

vec3 MeshParameters::vector3(std::string_view name, vec3 fallback) const {
    const std::vector<float>* values = find(name);
    if (!values) return fallback;
    // Two values are treated like one: [2, 5] gives (2, 2, 2).
    if (values->size() < 3) return vec3((*values)[0]);
    return {(*values)[0], (*values)[1], (*values)[2]};
}

Color MeshParameters::colour(std::string_view name, Color fallback) const {
    const std::vector<float>* values = find(name);
    if (!values || values->size() < 3) return fallback;
    return {(*values)[0], (*values)[1], (*values)[2], values->size() > 3 ? (*values)[3] : 1.0f};
}

}  // namespace engine
