#pragma once
#include "platform/core/Math.h"

namespace engine {

// An axis-aligned rectangle in screen pixels. It holds the points from `min` up to, but not
// including, `max`, so two elements that share an edge never both hold a point on it.
struct UiRect {
    vec2 min{0.0f};
    vec2 max{0.0f};

    bool contains(vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    vec2 centre() const { return (min + max) * 0.5f; }
    vec2 size() const { return max - min; }
};

}  // namespace engine
