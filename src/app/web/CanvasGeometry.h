#pragma once
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/Math.h"
#include "platform/core/Screen.h"

// Sizes and positions on the browser's canvas. The page lays the canvas out in CSS pixels
// (origin top-left, y down). Two sizes follow from that:
// - the drawing buffer, in the display's own device pixels (CSS size x device pixel ratio, the
//   ratio at most kMostPixelRatio): what the renderer draws into;
// - the game's device size, in reference pixels: the CSS size scaled so that the 1080 x 1920
//   reference phone just fits (390 x 844 CSS px gives 1080 x 2337), whatever the pixel ratio.
//   So a length the game measures in screen pixels (a drag, an aim above the finger) means the
//   same on every front end, window size and pixel ratio.
// The game works in its current resolution's pixels (origin bottom-left, y up): the game's device
// size, or the fraction of it the game asked for.
struct CanvasGeometry {
    // No side of either size goes beyond this (a page laid out absurdly thin or huge).
    static constexpr float kLongestSide = 16384.0f;
    // The drawing buffer has at most this many pixels per CSS pixel; the browser scales it up to
    // the screen. A phone of pixel ratio 3 draws 4/9 of its pixels: the labels are a little less
    // sharp, and every frame has less than half the pixels to fill and composite, which is what
    // held the frame rate of a slowed-down phone at ratio 3 to 30 in most scenes (49-59 at 2).
    static constexpr float kMostPixelRatio = 2.0f;

    engine::vec2 cssSize{0.0f};
    float devicePixelRatio = 1.0f;

    bool laidOut() const {
        return cssSize.x > 0.0f && cssSize.y > 0.0f && std::isfinite(cssSize.x) && std::isfinite(cssSize.y);
    }

    // The drawing buffer's size: the canvas's size in device pixels, at most kMostPixelRatio per CSS
    // pixel, at least 1 x 1.
    engine::vec2 devicePixelSize() const {
        const float ratio = devicePixelRatio > 0.0f && std::isfinite(devicePixelRatio)
                                ? std::min(devicePixelRatio, kMostPixelRatio)
                                : 1.0f;
        if (!laidOut()) return {1.0f, 1.0f};
        return bounded({std::round(cssSize.x * ratio), std::round(cssSize.y * ratio)});
    }

    // The game's device size: scale s = max(1080 / CSS width, 1920 / CSS height), size = CSS size x s
    // rounded. The reference phone itself while the canvas has no size.
    engine::vec2 gameDeviceSize() const {
        const engine::vec2 reference(static_cast<float>(engine::Screen::kReferenceWidth),
                                     static_cast<float>(engine::Screen::kReferenceHeight));
        if (!laidOut()) return reference;
        const float scale = std::max(reference.x / cssSize.x, reference.y / cssSize.y);
        return bounded({std::round(cssSize.x * scale), std::round(cssSize.y * scale)});
    }

    // A point on the canvas in CSS pixels, in the pixels of a `resolution`-sized screen. None while
    // the canvas has no size (hidden or not laid out yet).
    std::optional<engine::vec2> toScreen(engine::vec2 cssPoint, engine::vec2 resolution) const {
        if (!laidOut()) return std::nullopt;
        return engine::vec2(cssPoint.x / cssSize.x * resolution.x, (cssSize.y - cssPoint.y) / cssSize.y * resolution.y);
    }

private:
    static engine::vec2 bounded(engine::vec2 size) {
        return glm::clamp(size, engine::vec2(1.0f), engine::vec2(kLongestSide));
    }
};
