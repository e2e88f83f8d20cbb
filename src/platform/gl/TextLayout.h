#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"

namespace engine::gl {

// One glyph's rectangle on screen (pixels, y up) and in the atlas (0..1, v down from the top row).
struct GlyphQuad {
    vec2 min{0.0f}, max{0.0f};
    vec2 uvMin{0.0f}, uvMax{0.0f};
};

// The glyph atlas baked at build time: one byte of distance per pixel, 128 on a glyph's edge.
struct FontAtlasView {
    int width = 0;
    int height = 0;
    const unsigned char* pixels = nullptr;
};
FontAtlasView fontAtlas();

// The width of one line at a pixel size (the font's em height in pixels).
float lineWidth(std::string_view line, float pixelSize);
// Lays out text (lines split at '\n') inside `rect`: lines aligned across it, the block centred
// on it vertically. Characters outside printable ASCII show as '?'. Spaces make no quads.
void layOutText(std::string_view text, float pixelSize, const UiRect& rect, TextAlignment alignment,
                std::vector<GlyphQuad>& quads);
// The pixel size at which the widest line of `text` is no wider than `width`: `pixelSize`, or
// less for text that would not fit.
float fittedPixelSize(std::string_view text, float pixelSize, float width);
// A label's text laid out in the rectangle of its element, as the renderer draws it: at its font
// size times `scale` (the element's on-screen scale), made smaller when it shrinks to fit.
void layOutLabel(const TextLabel& label, const UiRect& rect, float scale, std::vector<GlyphQuad>& quads);

}  // namespace engine::gl
