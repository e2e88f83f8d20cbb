#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/AnimatorState.h"

namespace engine {

// What an animator is set up with from a scene file's "animators" section: its bool parameters,
// its states in the order they are tried, and optionally its transition time.
struct AnimatorController {
    std::string name;
    std::vector<std::string> parameters;
    std::vector<AnimatorState> states;
    std::optional<float> transitionTime;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
