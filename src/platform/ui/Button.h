#pragma once
#include <functional>
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

// A control that is clicked by a press released over it without having become a drag. A click
// runs `onClick` (for controls made in code), then the operation named `operation` on `target`,
// looked up in the class registry as the scene file binds it, with `argument` when the operation
// takes one (a whole number, a number or a text, given in the scene file). A scene load checks
// the binding: the target's class has the operation, and the argument fits its parameter. A
// binding whose target is gone by the click logs an error and does nothing else.
// Several buttons on one object make one control that calls their operations in order.
// The button's object (or one of its children) needs a UI element to be pressed.
class Button : public Component {
public:
    static void Describe(ClassInfo<Button>& info);

    Ref<Component> target;
    std::string operation;
    OperationArgument argument;
    std::function<void()> onClick;

    // What a click does; the UI layer calls it, and so may an automated player.
    void click();

    // What is wrong with the binding ("" when nothing is); a scene load fails on it.
    std::string bindingProblem() const;
};

}  // namespace engine
