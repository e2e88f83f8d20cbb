/*
 * Turns the frame's pointer samples into callbacks on scene objects, and keeps the canvases and
 * anchors that the layout needs. Each frame the canvases are refitted, then the anchors are
 * placed, and then the samples are replayed in order, so hit tests see the current layout. A press
 * picks its target once, through elementAt and pressTargetAt, and keeps it in a shared event until
 * the release.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"
#include "platform/ui/UiAnchor.h"
#include "platform/ui/UiElement.h"

namespace engine {

namespace {

// Asked anew at each use rather than stored, because a callback may disable a component or mark it
// for destruction halfway through a frame.
bool canReceive(const Component& c) { return c.activeAndEnabled() && !c.destroyPending(); }

bool isPointerReceiver(Component& c) {
    return dynamic_cast<PointerDownHandler*>(&c) || dynamic_cast<DragHandler*>(&c) ||
           dynamic_cast<PointerUpHandler*>(&c) || dynamic_cast<Button*>(&c);
}

// Calls `call` on every receiving component of `target` that implements Handler. The list is
// taken first: a callback may add components, disable others or destroy the object.
template <class Handler, class Call>
void deliver(SceneObject* target, Call call) {
    if (!target) return;
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components()) {
        if (dynamic_cast<Handler*>(c.get())) receivers.emplace_back(c.get());
    }
    // The Ref is checked in case an earlier callback destroyed the component, and canReceive drops
    // one that was merely disabled. The second cast cannot fail, as only components that passed it
    // were collected.
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.get();
        if (c && canReceive(*c)) call(*dynamic_cast<Handler*>(c));
    }
}

// The top-most hit element in `object`'s subtree: children last to first, each one's subtree
// before itself, and the object's own element last. Subtrees of nested canvases are left to
// those canvases.
UiElement* topElementIn(SceneObject& object, vec2 point, bool isCanvasRoot) {
    if (!object.activeInHierarchy()) return nullptr;
    // A nested canvas gets its own turn by draw order in elementAt; walking into it from here
    // would rank its elements by the outer canvas instead.
    if (!isCanvasRoot && object.getComponent<Canvas>()) return nullptr;
    const std::vector<Transform*>& children = object.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (UiElement* hit = topElementIn((*it)->object(), point, false)) return hit;
    }
    for (auto it = object.components().rbegin(); it != object.components().rend(); ++it) {
        auto* element = dynamic_cast<UiElement*>(it->get());
        if (element && element->hitTest && canReceive(*element) && element->screenRect().contains(point))
            return element;
    }
    return nullptr;
}

}  // namespace

void UiSystem::addCanvas(Canvas& canvas) { canvases_.emplace_back(&canvas); }

void UiSystem::removeCanvas(Canvas& canvas) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; }),
                    canvases_.end());
}

void UiSystem::addAnchor(UiAnchor& anchor) { anchors_.emplace_back(&anchor); }

void UiSystem::removeAnchor(UiAnchor& anchor) {
    anchors_.erase(std::remove_if(anchors_.begin(), anchors_.end(),
                                  [&](const Ref<UiAnchor>& a) { return !a || a.get() == &anchor; }),
                   anchors_.end());
}

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> canvases;
    for (const Ref<Canvas>& ref : canvases_) {
        if (Canvas* canvas = ref.get(); canvas && canReceive(*canvas)) canvases.push_back(canvas);
    }
    // Stable: of two canvases with the same draw order, the one created (first activated) later is above.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->drawOrder < b->drawOrder; });
    return canvases;
}

namespace {

// Grows `box` by the visible elements of `object`'s active subtree.
void addVisibleRects(SceneObject& object, UiRect& box, bool& any) {
    if (!object.activeInHierarchy()) return;
    if (const auto* element = object.getComponent<UiElement>(); element && element->visible && canReceive(*element)) {
        const UiRect rect = element->screenRect();
        // The first rectangle replaces the box, since joining it to the default box at (0, 0)
        // would stretch the result to the origin. After that, (200, 300)-(260, 340) joined with
        // (250, 320)-(400, 360) gives (200, 300)-(400, 360).
        box = any ? UiRect{glm::min(box.min, rect.min), glm::max(box.max, rect.max)} : rect;
        any = true;
    }
    for (Transform* child : object.transform().children()) addVisibleRects(child->object(), box, any);
}

}  // namespace

std::vector<UiSystem::AnchoredBox> UiSystem::anchoredBoxes() const {
    std::vector<AnchoredBox> boxes;
    for (const Ref<UiAnchor>& ref : anchors_) {
        UiAnchor* anchor = ref.get();
        if (!anchor || !canReceive(*anchor)) continue;
        const Canvas* canvas = anchor->object().getComponentInParent<Canvas>();
        if (!canvas || !canReceive(*canvas)) continue;
        UiRect box;
        bool any = false;
        addVisibleRects(anchor->object(), box, any);
        if (any) boxes.push_back({anchor, box});
    }
    return boxes;
}

UiElement* UiSystem::elementAt(vec2 screenPoint) const {
    const std::vector<Canvas*> canvases = canvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (UiElement* hit = topElementIn((*it)->object(), screenPoint, true)) return hit;
    }
    return nullptr;
}

SceneObject* UiSystem::pressTargetAt(vec2 screenPoint) const {
    UiElement* element = elementAt(screenPoint);
    if (!element) return nullptr;
    // The climb starts at the hit element's own object. A disabled receiver is passed over, so a
    // switched-off Button leaves the press to another receiver there or on an ancestor, if one
    // exists.
    for (Transform* t = &element->transform(); t; t = t->parent()) {
        for (const auto& c : t->object().components()) {
            if (canReceive(*c) && isPointerReceiver(*c)) return &t->object();
        }
    }
    return nullptr;
}

void UiSystem::dispatchPointerEvents() {
    for (Canvas* canvas : canvasesInDrawOrder()) canvas->fitToScreen();
    for (const Ref<UiAnchor>& anchor : anchors_) {
        if (UiAnchor* a = anchor.get(); a && canReceive(*a)) a->place();
    }

    movedThisFrame_ = false;
    // `delta` covers one frame: moves of 4 and 6 pixels along x within a frame add up to 10 and
    // give a single drag callback.
    if (press_) press_->delta = vec2(0.0f);
    for (const PointerSample& sample : app_.input().pointerSamples()) {
        switch (sample.action) {
            case PointerAction::Down:
                // The scene on screen goes at the end of this frame: a press now belongs to nothing
                // (two taps on a level's "next" within one frame must not advance it twice).
                if (!press_ && !app_.scenes().loadPending()) beginPress(sample.position);
                break;
            case PointerAction::Move:
                if (press_) movePress(sample.position);
                break;
            case PointerAction::Up:
                if (press_) endPress(sample.position);
                break;
        }
    }
    sendDragIfMoved();
}

void UiSystem::beginPress(vec2 position) {
    press_ = std::make_shared<PointerEvent>();
    press_->position = position;
    press_->pressPosition = position;
    // May be null. The press then still exists, so further Down samples are ignored until the Up,
    // and its callbacks go to nobody.
    press_->target = pressTargetAt(position);
    // Motion left over from an earlier press in the same frame must not count for this one.
    movedThisFrame_ = false;
    const std::shared_ptr<PointerEvent> event = press_;  // a callback cannot end the press early
    deliver<PointerDownHandler>(event->target.get(), [&](PointerDownHandler& h) { h.onPointerDown(event); });
}

void UiSystem::movePress(vec2 position) {
    if (position == press_->position) return;
    press_->delta += position - press_->position;
    press_->position = position;
    movedThisFrame_ = true;
    // Measured straight from the press position, not along the path: from (100, 100), a move to
    // (103, 104) is exactly 5 and starts a drag, while (103, 103) is about 4.2 and does not.
    // Moving back does not clear the flag.
    if (!press_->dragging && glm::length(position - press_->pressPosition) >= kDragThreshold) press_->dragging = true;
}

void UiSystem::sendDragIfMoved() {
    if (!press_ || !movedThisFrame_ || !press_->dragging) return;
    movedThisFrame_ = false;
    const std::shared_ptr<PointerEvent> event = press_;
    deliver<DragHandler>(event->target.get(), [&](DragHandler& h) { h.onDrag(event); });
}

void UiSystem::endPress(vec2 position) {
    // The release position counts as a last move, so a release 5 pixels or more away with no Move
    // sample before it still sends a drag callback and is no click.
    movePress(position);
    sendDragIfMoved();
    // `press_` is emptied before the callbacks run, so currentPress() already gives nullptr in
    // onPointerUp, while the local copy keeps the event alive.
    const std::shared_ptr<PointerEvent> event = std::move(press_);
    press_.reset();
    event->pressed = false;
    SceneObject* target = event->target.get();
    deliver<PointerUpHandler>(target, [&](PointerUpHandler& h) { h.onPointerUp(event); });
    if (event->dragging || !target || pressTargetAt(event->position) != target) return;
    // Asked here, after the pointer-up callbacks, because one of them may itself have requested
    // the load.
    if (app_.scenes().loadPending()) return;
    deliver<Button>(target, [](Button& button) { button.click(); });
}

}  // namespace engine
