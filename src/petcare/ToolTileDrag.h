#pragma once
#include <memory>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"

// On a tile of the station's tool bar: a drag that starts on the tile takes the tile's tool, as a
// tap does, and then goes on as a press on the station's touch area, so the tool follows the
// finger from the bar onto the pet (drag the SYRINGE tile onto the cat and let go to inject).
class ToolTileDrag final : public engine::Component,
                           public engine::PointerDownHandler,
                           public engine::DragHandler,
                           public engine::PointerUpHandler {
public:
    static void Describe(engine::ClassInfo<ToolTileDrag>& info);

    void onPointerDown(const std::shared_ptr<engine::PointerEvent>& event) override;
    void onDrag(const std::shared_ptr<engine::PointerEvent>& event) override;
    void onPointerUp(const std::shared_ptr<engine::PointerEvent>& event) override;

private:
    int tool() const;

    bool carrying_ = false;
};
