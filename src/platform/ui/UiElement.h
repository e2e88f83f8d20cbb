#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;

// A rectangle of the UI, centred at its transform's world x/y (screen pixels). `size` is in the
// canvas's reference pixels: on screen it is scaled by the transform's world scale, so a canvas
// that shrinks with the resolution shrinks its elements too, and a scale tween grows an element.
// Rotation is ignored for hit testing.
//
// `visible` only says whether the element is drawn; `hitTest` whether it takes the pointer. So
// an invisible full-screen element can catch every press, and a decorative element (the hand
// that trails the finger) lets presses through to what lies below. `fillScreen` makes the
// rectangle the whole screen whatever the size and position. An element that is not below a
// canvas is neither drawn nor hit.
class UiElement : public Component {
public:
    static void Describe(ClassInfo<UiElement>& info);

    vec2 size{100.0f, 100.0f};
    Color colour{1.0f};
    bool visible = true;
    bool hitTest = true;
    bool fillScreen = false;

    // The rectangle the element covers now, in screen pixels.
    UiRect screenRect() const;
    // The nearest canvas at or above this element's object; nullptr when there is none.
    Canvas* canvas() const;
};

}  // namespace engine
