#pragma once
#include <memory>

#include "platform/ui/PointerEvent.h"

namespace engine {

// Implemented by a component that wants to know when a press its object received ends, wherever
// the pointer is released.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const std::shared_ptr<PointerEvent>& event) = 0;
};

}  // namespace engine
