#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// A bool parameter's required value for a state.
struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

// A blend-shape weight (0-100) of the animator's skinned mesh renderer, by shape name or, when
// the name is empty, by index.
struct BlendShapeTarget {
    std::string shape;
    int index = -1;
    float weight = 0.0f;
};

// The local rotation (Euler degrees) of a descendant of the animator's object, by path below it
// ("Head", "Legs/FrontLeft"); an empty path is the animator's own object.
struct RotationTarget {
    std::string path;
    vec3 eulerDegrees{0.0f};
};

// A pose the animator moves to while all of the state's conditions hold. Channels that some other
// state drives and this one does not return to their values from before the first frame.
struct AnimatorState {
    std::string name;
    std::vector<AnimatorCondition> conditions;
    std::vector<BlendShapeTarget> blendShapes;
    std::vector<RotationTarget> rotations;
};

}  // namespace engine
