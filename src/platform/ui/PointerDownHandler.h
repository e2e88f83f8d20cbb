#pragma once
#include <memory>

#include "platform/ui/PointerEvent.h"

namespace engine {

// Implemented by a component that wants the presses that land on its object's UI element (or on
// an element below it in the hierarchy that has no receiver of its own).
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const std::shared_ptr<PointerEvent>& event) = 0;
};

}  // namespace engine
