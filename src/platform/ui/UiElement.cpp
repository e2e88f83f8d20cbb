/*
 * Registers a UI element's fields, works out the screen rectangle it covers and finds the canvas
 * it belongs to.
 */
#include "platform/ui/UiElement.h"

#include <cmath>

#include "platform/core/App.h"
#include "platform/ui/Canvas.h"

namespace engine {

void UiElement::Describe(ClassInfo<UiElement>& info) {
    info.field("size", &UiElement::size)
        .field("colour", &UiElement::colour)
        .field("visible", &UiElement::visible)
        .field("hitTest", &UiElement::hitTest)
        .field("fillScreen", &UiElement::fillScreen);
}

UiRect UiElement::screenRect() const {
    if (fillScreen) {
        const Screen& screen = app().screen();
        return {vec2(0.0f), vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height()))};
    }
    const vec3 centre = transform().position();
    const vec3 scale = transform().lossyScale();
    // The absolute values keep min below max under a mirrored scale; otherwise contains() would
    // reject every point. Size 100 x 100 at scale 0.5, centred on (200, 300), gives (175, 275) to
    // (225, 325).
    const vec2 half = size * vec2(std::abs(scale.x), std::abs(scale.y)) * 0.5f;
    return {vec2(centre) - half, vec2(centre) + half};
}

Canvas* UiElement::canvas() const { return object().getComponentInParent<Canvas>(); }

}  // namespace engine
