/*
 * Turns a drag begun on a tool tile into a press on the station. The first drag event takes the
 * tool through the bar and is handed to the hub as a pointer-down too; that event and the later
 * ones then go to the hub's onDrag, and the release closes the press. carrying_ links the three
 * handlers, so a plain tap sends the hub nothing from here.
 */
#include "petcare/ToolTileDrag.h"

#include "petcare/InputManager.h"
#include "petcare/StationToolBar.h"
#include "platform/core/SceneObject.h"

void ToolTileDrag::Describe(engine::ClassInfo<ToolTileDrag>& /*info*/) {}

// The tile's place among the bar's buttons is its tool's number.
int ToolTileDrag::tool() const {
    const StationToolBar* bar = object().getComponentInParent<StationToolBar>();
    if (!bar) return -1;
    for (size_t i = 0; i < bar->buttons.size(); ++i) {
        if (bar->buttons[i] && &bar->buttons[i]->object() == &object()) return static_cast<int>(i);
    }
    return -1;
}

void ToolTileDrag::onPointerDown(const std::shared_ptr<engine::PointerEvent>& /*event*/) { carrying_ = false; }

void ToolTileDrag::onDrag(const std::shared_ptr<engine::PointerEvent>& event) {
    InputManager* hub = InputManager::Instance();
    if (!hub) return;
    if (!carrying_) {
        StationToolBar* bar = object().getComponentInParent<StationToolBar>();
        const int taken = tool();
        if (!bar || taken < 0) return;
        bar->UseTool(taken);
        hub->onPointerDown(event);
        carrying_ = true;
    }
    hub->onDrag(event);
}

void ToolTileDrag::onPointerUp(const std::shared_ptr<engine::PointerEvent>& event) {
    if (!carrying_) return;
    carrying_ = false;
    if (InputManager* hub = InputManager::Instance()) hub->onPointerUp(event);
}
