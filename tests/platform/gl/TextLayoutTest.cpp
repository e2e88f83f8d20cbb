/*
 * Checks text measuring and glyph placement by their relations, such as doubled widths, line order
 * and shared atlas cells, rather than by stored glyph metrics. The tests measure with lineWidth
 * and fittedPixelSize, or collect quads through one helper around layOutText. Few numbers
 * therefore depend on the font itself, and those that do have a tolerance.
 */
#include "platform/gl/TextLayout.h"

#include <gtest/gtest.h>

namespace {

using engine::TextAlignment;
using engine::UiRect;
using engine::vec2;
using engine::gl::GlyphQuad;
using engine::gl::layOutText;
using engine::gl::lineWidth;

// Each call fills a new vector, so the counts in the tests come from this text alone.
std::vector<GlyphQuad> layOut(std::string_view text, float size, TextAlignment alignment,
                              UiRect rect = {vec2(0, 0), vec2(400, 100)}) {
    std::vector<GlyphQuad> quads;
    layOutText(text, size, rect, alignment, quads);
    return quads;
}

TEST(TextLayout, WidthGrowsWithTheSizeAndTheText) {
    EXPECT_GT(lineWidth("W", 32), lineWidth("i", 32));
    EXPECT_NEAR(lineWidth("Level 3", 64), 2.0f * lineWidth("Level 3", 32), 1e-3f);
    // Widths simply add up, so no kerning is applied between this pair.
    EXPECT_NEAR(lineWidth("ab", 32), lineWidth("a", 32) + lineWidth("b", 32), 1e-3f);
    EXPECT_EQ(lineWidth("", 32), 0.0f);
}

TEST(TextLayout, ALabelThatShrinksToFitKeepsItsSizeUntilItsTextIsTooWide) {
    using engine::gl::fittedPixelSize;
    EXPECT_EQ(fittedPixelSize("12", 70, 120), 70.0f);
    const float fitted = fittedPixelSize("2147483647", 70, 120);
    EXPECT_LT(fitted, 70.0f);
    // Width is proportional to size, so the shrunk text should just fill the 120 it was given.
    EXPECT_NEAR(lineWidth("2147483647", fitted), 120.0f, 0.5f);
    EXPECT_NEAR(fittedPixelSize("1\n2147483647", 70, 120), fitted, 1e-4f) << "the widest line counts";
    // Empty text has a width of 0 and so is never too wide.
    EXPECT_EQ(fittedPixelSize("", 70, 120), 70.0f);
}

TEST(TextLayout, AlignmentPlacesTheLineAcrossTheRectangle) {
    // The second vector is the far corner, not a size: x runs from 100 to 500, which puts the
    // middle at 300, and the vertical middle is at 50.
    const UiRect rect{vec2(100, 0), vec2(500, 100)};
    const std::vector<GlyphQuad> left = layOut("Hi", 40, TextAlignment::Left, rect);
    const std::vector<GlyphQuad> centre = layOut("Hi", 40, TextAlignment::Centre, rect);
    const std::vector<GlyphQuad> right = layOut("Hi", 40, TextAlignment::Right, rect);
    // These stop the test before front() and back() are called on an empty vector, which would be
    // undefined.
    ASSERT_EQ(left.size(), 2u);
    ASSERT_EQ(centre.size(), 2u);
    ASSERT_EQ(right.size(), 2u);
    EXPECT_NEAR(left.front().min.x, 100.0f, 6.0f);  // the glyph's own side bearing aside
    EXPECT_NEAR(right.back().max.x, 500.0f, 6.0f);
    const float middle = (centre.front().min.x + centre.back().max.x) * 0.5f;
    EXPECT_NEAR(middle, 300.0f, 3.0f);
    // Text is centred vertically on the rectangle.
    EXPECT_LT(centre.front().min.y, 50.0f);
    EXPECT_GT(centre.front().max.y, 50.0f);
}

TEST(TextLayout, LinesStackDownwardsAndSpacesMakeNoQuads) {
    const std::vector<GlyphQuad> two = layOut("A\nB", 40, TextAlignment::Centre);
    ASSERT_EQ(two.size(), 2u);
    // Larger y is higher up: the bottom of A must lie above the top of B, give or take one unit.
    EXPECT_GT(two[0].min.y, two[1].max.y - 1.0f);
    EXPECT_EQ(layOut("a b", 40, TextAlignment::Left).size(), 2u);
    EXPECT_TRUE(layOut("", 40, TextAlignment::Left).empty());
    EXPECT_TRUE(layOut("abc", 0, TextAlignment::Left).empty());
}

TEST(TextLayout, CharactersOutsideTheAtlasShowAsOneQuestionMarkEach) {
    // "é" is two bytes in UTF-8 and one '?'; a control character is a '?' too.
    const std::vector<GlyphQuad> accented = layOut("\xC3\xA9", 40, TextAlignment::Left);
    const std::vector<GlyphQuad> question = layOut("?", 40, TextAlignment::Left);
    ASSERT_EQ(accented.size(), 1u);
    ASSERT_EQ(question.size(), 1u);
    // Equal atlas corners show that the same glyph was drawn, not just that one quad was made.
    EXPECT_EQ(accented[0].uvMin, question[0].uvMin);
    EXPECT_EQ(layOut("\t", 40, TextAlignment::Left).size(), 1u);
    // Measuring has to replace characters as layout does; counting the two bytes separately would
    // give twice the width.
    EXPECT_NEAR(lineWidth("\xC3\xA9", 40), lineWidth("?", 40), 1e-4f);
}

TEST(TextLayout, GlyphsSampleInsideTheAtlas) {
    const engine::gl::FontAtlasView atlas = engine::gl::fontAtlas();
    ASSERT_GT(atlas.width, 0);
    ASSERT_GT(atlas.height, 0);
    std::string all;
    // Printable ASCII runs from the space, 32, to the tilde, 126.
    for (char c = 32; c < 127; ++c) all += c;
    for (const GlyphQuad& q : layOut(all, 40, TextAlignment::Left)) {
        EXPECT_GE(q.uvMin.x, 0.0f);
        EXPECT_GE(q.uvMin.y, 0.0f);
        EXPECT_LE(q.uvMax.x, 1.0f);
        EXPECT_LE(q.uvMax.y, 1.0f);
        // Strict comparisons also rule out glyphs with an empty or flipped area in the atlas.
        EXPECT_LT(q.uvMin.x, q.uvMax.x);
        EXPECT_LT(q.uvMin.y, q.uvMax.y);
    }
}

}  // namespace
