#pragma once
#include "platform/core/Math.h"
#include "platform/input/PointerAction.h"

namespace engine {

// One pointer action applied this frame, at a position in the current resolution's pixels
// (origin bottom-left, y up).
struct PointerSample {
    PointerAction action = PointerAction::Move;
    vec2 position{0.0f};
};

}  // namespace engine
