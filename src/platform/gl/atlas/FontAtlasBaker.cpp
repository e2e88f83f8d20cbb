// Bakes the printable ASCII glyphs of a TrueType font into a signed-distance atlas and writes it as a
// C++ header, so the game carries its text without shipping or reading a font file at run time.
// Usage: pawmend_font_baker FONT.ttf OUT.h
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/file/FileRead.h"

namespace {

constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;
constexpr float kPixelHeight = 32.0f;  // the size the distances are measured at
constexpr int kPadding = 5;            // pixels of distance field around each glyph
constexpr unsigned char kEdgeValue = 128;
constexpr float kPixelDistanceScale = 128.0f / kPadding;
constexpr int kAtlasWidth = 512;
constexpr size_t kMaxFontBytes = size_t{32} << 20;

struct Glyph {
    float advance = 0, left = 0, top = 0, width = 0, height = 0;
    int x = 0, y = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FONT.ttf OUT.h\n", argv[0]);
        return 2;
    }
    const engine::FileRead file = engine::readFile(argv[1], kMaxFontBytes);
    if (!file.ok()) {
        std::fprintf(stderr, "%s: cannot read the font %s: %s\n", argv[0], argv[1], file.problem.c_str());
        return 1;
    }
    const std::vector<unsigned char> font(file.bytes.begin(), file.bytes.end());
    stbtt_fontinfo info;
    if (font.empty() || !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
        std::fprintf(stderr, "%s: cannot read the font %s\n", argv[0], argv[1]);
        return 1;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, kPixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);

    // Shelf packing: glyphs left to right, a new row when one is full.
    std::vector<Glyph> glyphs;
    std::vector<std::vector<unsigned char>> bitmaps;
    int penX = 1, penY = 1, rowHeight = 0;
    for (int c = kFirstChar; c <= kLastChar; ++c) {
        Glyph g;
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
        g.advance = static_cast<float>(advance) * scale;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf =
            stbtt_GetCodepointSDF(&info, scale, c, kPadding, kEdgeValue, kPixelDistanceScale, &w, &h, &xoff, &yoff);
        std::vector<unsigned char> pixels;
        if (sdf) {
            pixels.assign(sdf, sdf + static_cast<size_t>(w) * static_cast<size_t>(h));
            stbtt_FreeSDF(sdf, nullptr);
        } else {
            w = h = 0;
        }
        if (penX + w + 1 > kAtlasWidth) {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        g.x = penX;
        g.y = penY;
        g.width = static_cast<float>(w);
        g.height = static_cast<float>(h);
        g.left = static_cast<float>(xoff);
        g.top = static_cast<float>(-yoff);  // y up: the glyph's top edge above the baseline
        penX += w + 1;
        rowHeight = std::max(rowHeight, h);
        glyphs.push_back(g);
        bitmaps.push_back(std::move(pixels));
    }
    int atlasHeight = 1;
    while (atlasHeight < penY + rowHeight + 1) atlasHeight *= 2;
    std::vector<unsigned char> atlas(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(atlasHeight), 0);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        const auto w = static_cast<ptrdiff_t>(g.width), h = static_cast<ptrdiff_t>(g.height);
        for (ptrdiff_t row = 0; row < h; ++row)
            std::copy_n(bitmaps[i].begin() + row * w, w, atlas.begin() + (g.y + row) * kAtlasWidth + g.x);
    }

    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    std::fprintf(out, "// Made by pawmend_font_baker at build time; do not edit.\n#pragma once\n\n");
    std::fprintf(out, "namespace engine::gl::font_atlas {\n\n");
    std::fprintf(out, "inline constexpr int kFirstChar = %d;\ninline constexpr int kLastChar = %d;\n", kFirstChar,
                 kLastChar);
    std::fprintf(out, "inline constexpr float kPixelHeight = %.1ff;\n", static_cast<double>(kPixelHeight));
    std::fprintf(out, "inline constexpr float kAscent = %.4ff;\n",
                 static_cast<double>(static_cast<float>(ascent) * scale));
    std::fprintf(out, "inline constexpr float kDescent = %.4ff;\n",
                 static_cast<double>(static_cast<float>(descent) * scale));
    std::fprintf(out, "inline constexpr float kLineGap = %.4ff;\n",
                 static_cast<double>(static_cast<float>(lineGap) * scale));
    std::fprintf(out, "// Distance-field pixels per glyph pixel of distance, around the edge value 128.\n");
    std::fprintf(out, "inline constexpr float kDistanceScale = %.4ff;\n", static_cast<double>(kPixelDistanceScale));
    std::fprintf(out, "inline constexpr int kWidth = %d;\ninline constexpr int kHeight = %d;\n\n", kAtlasWidth,
                 atlasHeight);
    std::fprintf(out, "// advance, left, top, width, height, atlas x, atlas y (pixels at kPixelHeight, y up)\n");
    std::fprintf(out, "struct Glyph { float advance, left, top, width, height; int x, y; };\n");
    std::fprintf(out, "inline constexpr Glyph kGlyphs[] = {\n");
    for (const Glyph& g : glyphs)
        std::fprintf(out, "    {%.3ff, %.1ff, %.1ff, %.1ff, %.1ff, %d, %d},\n", static_cast<double>(g.advance),
                     static_cast<double>(g.left), static_cast<double>(g.top), static_cast<double>(g.width),
                     static_cast<double>(g.height), g.x, g.y);
    std::fprintf(out, "};\n\ninline constexpr unsigned char kPixels[] = {");
    for (size_t i = 0; i < atlas.size(); ++i) std::fprintf(out, "%s%u,", i % 32 == 0 ? "\n" : "", atlas[i]);
    std::fprintf(out, "\n};\n\n}  // namespace engine::gl::font_atlas\n");
    std::fclose(out);
    return 0;
}
