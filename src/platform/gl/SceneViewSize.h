#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::gl {

struct PixelSize {
    int width = 0;
    int height = 0;

    int64_t pixels() const { return static_cast<int64_t>(width) * height; }
    bool operator==(const PixelSize&) const = default;
};

// The size the 3D view is drawn at before it is scaled into the output: the screen's size times
// `renderScale`, then shrunk, keeping the screen's shape, to no more pixels than the output has
// (more would be thrown away by the scaling) and than `pixelBudget` (0: no budget). An output of
// no size sets no limit. At least 1 x 1.
inline PixelSize sceneViewSize(PixelSize screen, PixelSize output, float renderScale, int64_t pixelBudget) {
    const double width = std::max(1, screen.width) * static_cast<double>(renderScale);
    const double height = std::max(1, screen.height) * static_cast<double>(renderScale);
    PixelSize size{std::max(1, static_cast<int>(std::lround(width))),
                   std::max(1, static_cast<int>(std::lround(height)))};

    const bool hasOutput = output.width > 0 && output.height > 0;
    int64_t limit = hasOutput ? output.pixels() : 0;
    if (pixelBudget > 0) limit = limit > 0 ? std::min(limit, pixelBudget) : pixelBudget;
    if (limit <= 0 || size.pixels() <= limit) return size;
    // Rounded down, so the shrunk size stays within the limit.
    const double shrink = std::sqrt(static_cast<double>(limit) / (width * height));
    size = {std::max(1, static_cast<int>(width * shrink)), std::max(1, static_cast<int>(height * shrink))};
    // Limited by an output of (nearly) the screen's shape: the output's own size, so the view is
    // copied pixel for pixel rather than stretched by a row or a column.
    if (hasOutput && limit == output.pixels() && std::abs(size.width - output.width) <= 1 &&
        std::abs(size.height - output.height) <= 1)
        return output;
    return size;
}

}  // namespace engine::gl
