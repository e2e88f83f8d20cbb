/*
 * Turns strings into positioned glyph quads using the metrics of the baked atlas. Text is read
 * through one decoder, so measuring and placing agree on how many glyphs a string has. A label
 * first gets its size, shrunk if asked, then its lines are split, measured, aligned and walked
 * with a pen. Atlas metrics are in pixels at the baked height and are scaled to the requested
 * size.
 */
#include "platform/gl/TextLayout.h"

#include <algorithm>

#include "platform/gl/FontAtlasData.h"

namespace engine::gl {

namespace {

namespace atlas = font_atlas;

// The glyph for the character starting at text[i]; advances i past its UTF-8 bytes.
const atlas::Glyph& nextGlyph(std::string_view text, size_t& i) {
    const auto byte = static_cast<unsigned char>(text[i++]);
    int code = byte;
    // The continuation bytes are skipped too, so a character of several bytes gives a single '?':
    // C3 A9 is consumed whole.
    if (byte >= 0x80) {
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        code = '?';
    }
    // Control characters such as a tab end up here as well; the check also keeps the index below
    // inside the glyph table.
    if (code < atlas::kFirstChar || code > atlas::kLastChar) code = '?';
    return atlas::kGlyphs[code - atlas::kFirstChar];
}

}  // namespace

FontAtlasView fontAtlas() { return {atlas::kWidth, atlas::kHeight, atlas::kPixels}; }

float lineWidth(std::string_view line, float pixelSize) {
    const float scale = pixelSize / atlas::kPixelHeight;
    float width = 0.0f;
    for (size_t i = 0; i < line.size();) width += nextGlyph(line, i).advance;
    return width * scale;
}

void layOutText(std::string_view text, float pixelSize, const UiRect& rect, TextAlignment alignment,
                std::vector<GlyphQuad>& quads) {
    if (text.empty() || pixelSize <= 0.0f) return;
    const float scale = pixelSize / atlas::kPixelHeight;
    std::vector<std::string_view> lines;
    // A trailing '\n' yields an empty last line, which still counts towards the block's height.
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const float ascent = atlas::kAscent * scale;
    const float glyphHeight = (atlas::kAscent - atlas::kDescent) * scale;
    const float lineHeight = (atlas::kAscent - atlas::kDescent + atlas::kLineGap) * scale;
    // The line gap counts between lines but not after the last: three lines take two line heights
    // plus one glyph height.
    const float blockHeight = static_cast<float>(lines.size() - 1) * lineHeight + glyphHeight;
    float baseline = rect.centre().y + blockHeight * 0.5f - ascent;
    const float invWidth = 1.0f / static_cast<float>(atlas::kWidth);
    const float invHeight = 1.0f / static_cast<float>(atlas::kHeight);
    for (std::string_view line : lines) {
        const float width = lineWidth(line, pixelSize);
        float pen = alignment == TextAlignment::Left    ? rect.min.x
                    : alignment == TextAlignment::Right ? rect.max.x - width
                                                        : rect.centre().x - width * 0.5f;
        for (size_t i = 0; i < line.size();) {
            const atlas::Glyph& g = nextGlyph(line, i);
            // A glyph without a picture adds no quad but still moves the pen.
            if (g.width > 0.0f && g.height > 0.0f) {
                GlyphQuad quad;
                quad.min = {pen + g.left * scale, baseline + (g.top - g.height) * scale};
                quad.max = quad.min + vec2(g.width, g.height) * scale;
                // v runs down while y runs up, so uvMin belongs to the quad's top left corner, not
                // to quad.min at its bottom left.
                quad.uvMin = {static_cast<float>(g.x) * invWidth, static_cast<float>(g.y) * invHeight};
                quad.uvMax = {(static_cast<float>(g.x) + g.width) * invWidth,
                              (static_cast<float>(g.y) + g.height) * invHeight};
                quads.push_back(quad);
            }
            pen += g.advance * scale;
        }
        baseline -= lineHeight;
    }
}

float fittedPixelSize(std::string_view text, float pixelSize, float width) {
    float widest = 0.0f;
    for (size_t start = 0; start <= text.size();) {
        // Without a further '\n' the end is the text's size, so start passes it and the loop ends.
        const size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, lineWidth(text.substr(start, end - start), pixelSize));
        start = end + 1;
    }
    if (widest <= width || widest <= 0.0f) return pixelSize;
    // Width grows in proportion to size, so one step is enough: size 20 with a widest line of 200
    // in a width of 100 gives 10.
    return std::max(0.0f, pixelSize * width / widest);
}

void layOutLabel(const TextLabel& label, const UiRect& rect, float scale, std::vector<GlyphQuad>& quads) {
    // Room at each side for a rounded corner and the glyphs' own bearings.
    constexpr float kFitMargin = 0.1f;
    float size = label.fontSize * scale;
    // The margin affects the size alone: a 200 pixel wide rectangle fits text to 160, but
    // alignment still uses the full rectangle.
    if (label.shrinkToFit) size = fittedPixelSize(label.text(), size, rect.size().x * (1.0f - 2.0f * kFitMargin));
    layOutText(label.text(), size, rect, label.alignment, quads);
}

}  // namespace engine::gl
