#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void Canvas::Describe(ClassInfo<Canvas>& info) {
    info.field("drawOrder", &Canvas::drawOrder)
        .field("referenceSize", &Canvas::referenceSize)
        .field("scaleWithScreen", &Canvas::scaleWithScreen);
}

void Canvas::onCreated() { app().ui().addCanvas(*this); }
void Canvas::onDestroyed() { app().ui().removeCanvas(*this); }

namespace {

vec2 screenSize(App& app) {
    return {static_cast<float>(app.screen().width()), static_cast<float>(app.screen().height())};
}

}  // namespace

float Canvas::scaleFactor() const {
    if (!scaleWithScreen || referenceSize.x <= 0.0f || referenceSize.y <= 0.0f) return 1.0f;
    const vec2 ratio = screenSize(app()) / referenceSize;
    return std::min(ratio.x, ratio.y);
}

void Canvas::fitToScreen() {
    const float scale = scaleFactor();
    // The reference area, scaled, is centred on the screen; unscaled canvases sit at the origin.
    const bool scales = scaleWithScreen && referenceSize.x > 0.0f && referenceSize.y > 0.0f;
    const vec2 corner = scales ? (screenSize(app()) - referenceSize * scale) * 0.5f : vec2(0.0f);

    // Only touch the transform when something changed: every change bumps the subtree's revision.
    Transform& t = transform();
    const vec3 position{corner, t.position().z};
    if (t.position() != position) t.setPosition(position);
    const vec3 localScale{scale, scale, 1.0f};
    if (t.localScale() != localScale) t.setLocalScale(localScale);
}

}  // namespace engine
