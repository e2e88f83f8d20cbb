#pragma once
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiRect.h"

namespace engine {

class App;
class Canvas;
class SceneObject;
class UiAnchor;
class UiElement;

// The UI layer's pointer dispatch, run at frame step 1 after the input is applied.
//
// A press goes to the top-most UI element under the pointer that has `hitTest` (canvases by draw
// order, higher above; within a canvas later siblings and children are above earlier ones and
// their parents), then up its parents to the first object with an active and enabled pointer
// receiver: a component implementing PointerDownHandler, DragHandler or PointerUpHandler, or a
// Button. That object is the press's target; its receivers get every callback of the press,
// wherever the pointer goes. An element with hitTest blocks what lies below even when no receiver
// is found. A drag begins once the pointer has moved 5 pixels from the press position; from then
// on each frame in which the pointer moved gives one drag callback, before the pointer-up of that
// frame. A Button on the target is clicked when the press is released without having become a
// drag and the pointer is then over the same target. Once a scene load has been requested, the
// scene on screen is leaving: later presses of that frame reach nobody and no button is clicked,
// though a press in progress still gets its drag and pointer-up callbacks.
class UiSystem {
public:
    static constexpr float kDragThreshold = 5.0f;

    explicit UiSystem(App& app) : app_(app) {}

    // Refits the canvases and the anchored elements (UiAnchor) to the current resolution, then
    // sends this frame's pointer callbacks.
    void dispatchPointerEvents();

    // The top-most element with hitTest at a screen point; nullptr when there is none.
    UiElement* elementAt(vec2 screenPoint) const;
    // The object a press at that point would go to; nullptr when the press would reach nobody.
    SceneObject* pressTargetAt(vec2 screenPoint) const;
    // The event of the press in progress; nullptr while the pointer is up.
    const std::shared_ptr<PointerEvent>& currentPress() const { return press_; }
    // Active, enabled canvases from the bottom one to the top one.
    std::vector<Canvas*> canvasesInDrawOrder() const;

    // An anchored element on screen now, with the rectangle that it and its visible children
    // cover (a bar's track and its level badges, a tool bar's tiles).
    struct AnchoredBox {
        UiAnchor* anchor;
        UiRect rect;
    };
    // Every active, enabled anchor below an active canvas, with a visible element in its subtree.
    std::vector<AnchoredBox> anchoredBoxes() const;

    // Whether the layout keeps the banner's slot free (UiAnchor): from the moment an ad client is
    // in use, for the rest of the run, so the layout does not move when a banner comes and goes.
    bool bannerSlotKept() const { return bannerSlotKept_; }
    void keepBannerSlot() { bannerSlotKept_ = true; }

    // Canvases announce themselves when created and leave when destroyed.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    // So do anchors.
    void addAnchor(UiAnchor& anchor);
    void removeAnchor(UiAnchor& anchor);

private:
    void beginPress(vec2 position);
    void movePress(vec2 position);
    void sendDragIfMoved();
    void endPress(vec2 position);

    App& app_;
    std::vector<Ref<Canvas>> canvases_;  // in the order their "when created" ran
    std::vector<Ref<UiAnchor>> anchors_;
    std::shared_ptr<PointerEvent> press_;
    bool movedThisFrame_ = false;
    bool bannerSlotKept_ = false;
};

}  // namespace engine
