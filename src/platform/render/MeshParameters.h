#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// The parameters a mesh generator is called with: numbers or short lists of numbers by name
// ("radius": 0.5, "size": [1, 2, 1]). Missing ones read as the generator's defaults.
class MeshParameters {
public:
    void set(std::string name, std::vector<float> values) { values_[std::move(name)] = std::move(values); }
    void set(std::string name, float value) { set(std::move(name), std::vector<float>{value}); }

    bool has(std::string_view name) const { return values_.find(name) != values_.end(); }
    float number(std::string_view name, float fallback) const;
    int whole(std::string_view name, int fallback) const;
    // A single number n reads as (n, n).
    vec2 vector2(std::string_view name, vec2 fallback) const;
    vec3 vector3(std::string_view name, vec3 fallback) const;
    Color colour(std::string_view name, Color fallback) const;

    const std::map<std::string, std::vector<float>, std::less<>>& all() const { return values_; }

private:
    const std::vector<float>* find(std::string_view name) const;
    std::map<std::string, std::vector<float>, std::less<>> values_;
};

}  // namespace engine
