#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace engine {

// One press of the pointer, from pointer-down to pointer-up. The UI layer makes one per press,
// hands the same object to every callback of that press and updates it at the start of every
// frame of the press, so a component that keeps it reads the pointer's present position.
// Positions are screen pixels of the current resolution, origin bottom-left, y up.
struct PointerEvent {
    vec2 position{0.0f};       // where the pointer is now (where it was released, once up)
    vec2 pressPosition{0.0f};  // where the press began
    vec2 delta{0.0f};          // movement since the last frame
    bool dragging = false;     // the pointer has moved 5 pixels or more from the press position
    bool pressed = true;       // false once the pointer is up
    Ref<SceneObject> target;   // the object that receives this press's callbacks; none if nothing did
};

}  // namespace engine
