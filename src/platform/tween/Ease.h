#pragma once

namespace engine {

// How a tween's progress maps to its value. "In" starts slowly, "out" ends slowly, "in-out" does
// both; the back curves overshoot a little (before the start, past the end) and come back.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

// The eased value of progress `t` (0 at the start, 1 at the end). Every curve maps 0 to 0 and 1
// to 1; values of t outside [0, 1] are clamped.
float applyEase(Ease ease, float t);

}  // namespace engine
