#pragma once
#include "platform/core/Math.h"

// Where the game's portrait screen sits in a window: scaled to fit, centred, with bars beside it.
// Sizes and positions are framebuffer pixels.
struct WindowLayout {
    int x = 0, y = 0, width = 0, height = 0;  // the screen's rectangle, origin bottom-left
    int screenWidth = 0, screenHeight = 0;    // the game's resolution

    static WindowLayout fit(int framebufferWidth, int framebufferHeight, int screenWidth, int screenHeight);
    // A cursor position in framebuffer pixels from the window's top-left corner, as the game's
    // screen pixels (origin bottom-left). Points on the bars land outside the screen.
    engine::vec2 toScreen(engine::vec2 cursorFromTopLeft, int framebufferHeight) const;
};
