#pragma once
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/Math.h"

// Sizes and positions on the browser's canvas. The page lays the canvas out in CSS pixels
// (origin top-left, y down); the game works in its current resolution's pixels (origin
// bottom-left, y up), which is the canvas's device-pixel size unless the game asked for less.
struct CanvasGeometry {
    engine::vec2 cssSize{0.0f};
    float devicePixelRatio = 1.0f;

    // The canvas's size in device pixels, at least 1 x 1.
    engine::vec2 devicePixelSize() const {
        const float ratio = devicePixelRatio > 0.0f ? devicePixelRatio : 1.0f;
        return {std::max(1.0f, std::round(cssSize.x * ratio)), std::max(1.0f, std::round(cssSize.y * ratio))};
    }

    // A point on the canvas in CSS pixels, in the pixels of a `resolution`-sized screen. None while
    // the canvas has no size (hidden or not laid out yet).
    std::optional<engine::vec2> toScreen(engine::vec2 cssPoint, engine::vec2 resolution) const {
        if (!(cssSize.x > 0.0f && cssSize.y > 0.0f)) return std::nullopt;
        return engine::vec2(cssPoint.x / cssSize.x * resolution.x, (cssSize.y - cssPoint.y) / cssSize.y * resolution.y);
    }
};
