#pragma once
#include <memory>

#include "platform/ui/PointerEvent.h"

namespace engine {

// Implemented by a component that follows the drags of the presses its object received: one call
// per frame in which the pointer moved, once it has moved 5 pixels from the press position.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const std::shared_ptr<PointerEvent>& event) = 0;
};

}  // namespace engine
