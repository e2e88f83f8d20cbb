#include "platform/ui/Button.h"

#include "platform/core/App.h"

namespace engine {

void Button::Describe(ClassInfo<Button>& info) {
    info.field("target", &Button::target).field("operation", &Button::operation);
}

void Button::click() {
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
    op->invoke(*receiver);
}

}  // namespace engine
