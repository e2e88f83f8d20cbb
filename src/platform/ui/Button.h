#pragma once
#include <functional>
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

// A control that is clicked by a press released over it without having become a drag. A click
// runs `onClick` (for controls made in code), then the operation named `operation` on `target`,
// looked up in the class registry as the scene file binds it. A binding whose target is gone or
// whose class has no such operation logs an error naming both and does nothing else.
// The button's object (or one of its children) needs a UI element to be pressed.
class Button : public Component {
public:
    static void Describe(ClassInfo<Button>& info);

    Ref<Component> target;
    std::string operation;
    std::function<void()> onClick;

    // What a click does; the UI layer calls it, and so may an automated player.
    void click();
};

}  // namespace engine
