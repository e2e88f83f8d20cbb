/*
 * Keeps an element at a relative point of the screen's safe area, with a strip at its top set
 * apart for the banner. The element registers with the UI layer for its lifetime, and place()
 * recomputes its world position from the current screen.
 */
#include "platform/ui/UiAnchor.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void UiAnchor::Describe(ClassInfo<UiAnchor>& info) {
    info.field("anchor", &UiAnchor::anchor)
        .field("offset", &UiAnchor::offset)
        .field("bannerSlot", &UiAnchor::bannerSlot);
}

void UiAnchor::onCreated() { app().ui().addAnchor(*this); }
void UiAnchor::onDestroyed() { app().ui().removeAnchor(*this); }

UiRect UiAnchor::layoutArea(const Screen& screen, float canvasScale, bool slotKept, bool bannerSlot) {
    const Screen::Insets insets = screen.safeAreaInsetsAtResolution();
    const vec2 size(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
    const UiRect safe{{insets.left, insets.bottom}, {size.x - insets.right, size.y - insets.top}};
    // The clamp keeps the strip within the safe height, so the area left below it cannot turn
    // upside down.
    const float slot = std::clamp(kBannerSlotHeight * canvasScale, 0.0f, safe.size().y);
    if (bannerSlot) return {{safe.min.x, safe.max.y - slot}, safe.max};
    if (!slotKept) return safe;
    return {safe.min, {safe.max.x, safe.max.y - slot}};
}

void UiAnchor::place() {
    const Canvas* canvas = object().getComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const UiRect area = layoutArea(app().screen(), scale, app().ui().bannerSlotKept(), bannerSlot);
    // Only the offset is in reference pixels: anchor (0.5, 1), offset (0, -20) and scale 0.5 give
    // the top centre, 10 screen pixels down.
    const vec2 point = area.min + area.size() * anchor + offset * scale;
    // Only touch the transform when something changed: every change bumps the subtree's revision.
    Transform& t = transform();
    const vec3 position = t.position();
    if (vec2(position) != point) t.setPosition({point, position.z});
}

}  // namespace engine
