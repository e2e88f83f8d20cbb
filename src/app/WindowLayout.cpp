/*
 * Fits the game's screen into a framebuffer at a single scale, and maps cursor points back through
 * the same rectangle.
 */
#include "app/WindowLayout.h"

#include <algorithm>
#include <cmath>

WindowLayout WindowLayout::fit(int framebufferWidth, int framebufferHeight, int screenWidth, int screenHeight) {
    WindowLayout layout;
    layout.screenWidth = std::max(1, screenWidth);
    layout.screenHeight = std::max(1, screenHeight);
    // The smaller ratio wins so both sides fit: a 1080 x 1920 screen in a 1920 x 1080 framebuffer
    // scales by 0.5625 to 608 x 1080, with x = 656.
    const double scale = std::min(static_cast<double>(std::max(0, framebufferWidth)) / layout.screenWidth,
                                  static_cast<double>(std::max(0, framebufferHeight)) / layout.screenHeight);
    layout.width = static_cast<int>(std::lround(layout.screenWidth * scale));
    layout.height = static_cast<int>(std::lround(layout.screenHeight * scale));
    layout.x = (framebufferWidth - layout.width) / 2;
    layout.y = (framebufferHeight - layout.height) / 2;
    return layout;
}

engine::vec2 WindowLayout::toScreen(engine::vec2 cursorFromTopLeft, int framebufferHeight) const {
    // The cursor's y grows downwards and the screen's upwards.
    const float fromBottom = static_cast<float>(framebufferHeight) - cursorFromTopLeft.y;
    // An empty rectangle gives a factor of 0 instead of a division by zero.
    const float sx = width > 0 ? static_cast<float>(screenWidth) / static_cast<float>(width) : 0.0f;
    const float sy = height > 0 ? static_cast<float>(screenHeight) / static_cast<float>(height) : 0.0f;
    return {(cursorFromTopLeft.x - static_cast<float>(x)) * sx, (fromBottom - static_cast<float>(y)) * sy};
}
