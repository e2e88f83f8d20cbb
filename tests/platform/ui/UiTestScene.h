/*
 * Test support for pointer input on canvases, with elements built in code instead of loaded from a
 * scene. A test makes a canvas, puts elements under it, attaches a recorder with listen and then
 * presses, moves and releases. Those three go through step, which queues one action and runs one
 * frame, so the recorder's log can be checked right after the call.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"
#include "platform/ui/UiElement.h"
#include "support/TestApp.h"

namespace pawmend::testing {

// Writes down every pointer callback it gets, with the event object and what it said then.
class PointerRecorder : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::DragHandler,
                        public engine::PointerUpHandler {
public:
    // The event is shared and can change after the callback, so position and delta are copied
    // beside it. The pointer itself lets a test check whether two callbacks got the same object.
    struct Call {
        std::string kind;  // "down", "drag", "up"
        std::shared_ptr<engine::PointerEvent> event;
        engine::vec2 position;
        engine::vec2 delta;
    };

    void onPointerDown(const std::shared_ptr<engine::PointerEvent>& event) override { record("down", event); }
    void onDrag(const std::shared_ptr<engine::PointerEvent>& event) override { record("drag", event); }
    void onPointerUp(const std::shared_ptr<engine::PointerEvent>& event) override { record("up", event); }

    std::vector<std::string> kinds() const {
        std::vector<std::string> result;
        for (const Call& call : calls) result.push_back(call.kind);
        return result;
    }

    // In order of arrival; nothing here clears it, so a second gesture is appended to the first.
    std::vector<Call> calls;

private:
    // Reads through the event at once, so it must not be null.
    void record(const char* kind, const std::shared_ptr<engine::PointerEvent>& event) {
        calls.push_back({kind, event, event->position, event->delta});
    }
};

// Builds small canvases in the test and drives the pointer one frame at a time.
class UiScene : public TestApp {
protected:
    // Returns the object rather than the Canvas, ready to be passed to makeElement as the parent.
    engine::SceneObject& makeCanvas(const std::string& name, int drawOrder = 0) {
        engine::SceneObject& object = app.createObject(name);
        object.addComponent<engine::Canvas>()->drawOrder = drawOrder;
        return object;
    }

    // An element centred at `centre` (world pixels) of `size`.
    engine::UiElement& makeElement(const std::string& name, engine::SceneObject& parent, engine::vec2 centre,
                                   engine::vec2 size, bool hitTest = true) {
        engine::SceneObject& object = app.createObject(name, &parent);
        // Set after parenting and as a world position, so a parent away from the origin does not
        // shift the centre.
        object.transform().setPosition({centre, 0.0f});
        auto* element = object.addComponent<engine::UiElement>();
        element->size = size;
        element->hitTest = hitTest;
        return *element;
    }

    // Adds a new recorder on every call, so keep the reference instead of calling again to read
    // the log.
    PointerRecorder& listen(engine::SceneObject& object) { return *object.addComponent<PointerRecorder>(); }
    PointerRecorder& listen(engine::UiElement& element) { return listen(element.object()); }

    void press(engine::vec2 at) { step(engine::PointerAction::Down, at); }
    void moveTo(engine::vec2 to) { step(engine::PointerAction::Move, to); }
    void release(engine::vec2 at) { step(engine::PointerAction::Up, at); }
    // The action is queued before the frame runs, so that this frame handles it. Two moves
    // therefore take two frames and are not merged into one.
    void step(engine::PointerAction action, engine::vec2 at) {
        app.input().pushPointer(action, at);
        frames(1);
    }
};

}  // namespace pawmend::testing
