/*
 * Binds a click to an operation found by name on a target component. The field check and the click
 * do the same lookup in the target's class info, and the click reuses the check's message when the
 * operation refuses its argument.
 */
#include "platform/ui/Button.h"

#include "platform/core/App.h"

namespace engine {

void Button::Describe(ClassInfo<Button>& info) {
    info.field("target", &Button::target)
        .field("operation", &Button::operation)
        .field("argument", &Button::argument)
        .check("operation", [](const Button& button) { return button.bindingProblem(); });
}

namespace {

// std::to_string prints a float with six decimals, so 0.5 reads as "the number 0.500000".
std::string describeArgument(const OperationArgument& argument) {
    if (const int* i = std::get_if<int>(&argument)) return "the whole number " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&argument)) return "the number " + std::to_string(*f);
    if (const std::string* s = std::get_if<std::string>(&argument)) return "the text \"" + *s + "\"";
    return "no argument";
}

}  // namespace

std::string Button::bindingProblem() const {
    const Component* receiver = target.get();
    // A missing operation name or target passes the check; click() logs the missing target itself.
    if (operation.empty() || !receiver) return "";
    const OperationDescriptor* op = receiver->classInfo().findOperation(operation);
    if (!op) return receiver->className() + " has no operation \"" + operation + "\"";
    if (argumentFits(op->parameter, argument)) return "";
    return "operation \"" + operation + "\" takes " + std::string(parameterKindName(op->parameter)) +
           ", and the binding gives " + describeArgument(argument);
}

void Button::click() {
    // The callback runs before the binding is read, so a target or operation it changes takes
    // effect in this same click.
    if (onClick) onClick();
    if (operation.empty()) return;
    Component* receiver = target.get();
    if (!receiver) {
        app().log().error("button \"" + object().path() + "\": operation \"" + operation + "\" has no target");
        return;
    }
    const OperationDescriptor* op = receiver->classInfo().findOperation(operation);
    if (!op) {
        app().log().error("button \"" + object().path() + "\": " + receiver->className() + " of \"" +
                          receiver->object().path() + "\" has no operation \"" + operation + "\"");
        return;
    }
    if (!op->invoke(*receiver, argument)) app().log().error("button \"" + object().path() + "\": " + bindingProblem());
}

}  // namespace engine
