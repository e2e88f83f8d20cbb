#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Screen;

// Keeps a UI element at a place of the screen rather than of its canvas's reference area, so that
// labels, bars and buttons sit at the screen's edges on a phone of any shape: `anchor` is a point
// of the layout area ((0, 0) its bottom-left corner, (1, 1) its top-right), `offset` the element's
// centre from that point in the canvas's reference pixels (scaled with the canvas).
//
// The layout area is the screen inside its safe areas (Screen::safeAreaInsets: a notch, rounded
// corners, the system's bars), less the banner's slot while the UI layer keeps one
// (UiSystem::keepBannerSlot, from the moment an ad client is in use): a strip of
// kBannerSlotHeight reference pixels at the top of the safe area that only the banner uses, so a
// banner never covers a label, a button or the play. An anchor with `bannerSlot` (the banner
// itself) places its element in that slot instead.
//
// The anchor sets its object's world x/y whenever the UI layer refits the canvases (frame step 1)
// and when it is enabled; a tween of the object's position is overridden, its scale is not.
class UiAnchor : public Component {
public:
    static void Describe(ClassInfo<UiAnchor>& info);

    static constexpr float kBannerSlotHeight = 150.0f;

    vec2 anchor{0.5f, 0.5f};
    vec2 offset{0.0f};
    bool bannerSlot = false;

    // The layout area (or with `bannerSlot`, the banner's slot) of `screen` in pixels of its
    // current resolution, for a canvas of `canvasScale` screen pixels per reference pixel, with
    // or without a banner's slot kept.
    static UiRect layoutArea(const Screen& screen, float canvasScale, bool slotKept, bool bannerSlot = false);

    // Puts the element where the anchor says for the current screen.
    void place();

protected:
    void onCreated() override;
    void onEnabled() override { place(); }
    void onDestroyed() override;
};

}  // namespace engine
