/*
 * Runs a table of screens, outputs, render scales and pixel budgets through sceneViewSize and
 * checks the exact size of each view. A second check holds every result to the tighter of the
 * output's pixel count and the budget, so a new row is tested against the limits as well as its
 * own numbers.
 */
#include "platform/gl/SceneViewSize.h"

#include <gtest/gtest.h>

namespace {

using engine::gl::PixelSize;
using engine::gl::sceneViewSize;

TEST(SceneViewSize, TheScreenTimesTheScaleWithinTheOutputsPixelsAndTheBudget) {
    struct Case {
        const char* name;
        PixelSize screen, output;
        float scale;
        int64_t budget;
        PixelSize expected;
    };
    // The output limits the number of pixels, not each side: 750 x 1333 is 999750 pixels, within
    // 1000 x 1000 though taller than it. The last row with a budget and a scale gives 237 x 421
    // because 237 x 422 would be 100014 pixels, over 100000.
    const Case cases[] = {
        {"headless: the screen is the output", {1080, 1920}, {1080, 1920}, 1.0f, 0, {1080, 1920}},
        {"a render scale", {1080, 1920}, {1080, 1920}, 0.5f, 0, {540, 960}},
        {"a window smaller than the screen", {1080, 1920}, {540, 960}, 1.0f, 0, {540, 960}},
        {"a browser at ratio 1: the output caps a bigger screen", {1080, 2337}, {390, 844}, 1.0f, 0, {390, 844}},
        {"an output of another shape", {1080, 1920}, {1000, 1000}, 1.0f, 0, {750, 1333}},
        {"a browser at ratio 3: the halved screen is below the output",
         {540, 1168},
         {1170, 2532},
         1.0f,
         0,
         {540, 1168}},
        {"a budget below both", {1080, 2337}, {1170, 2532}, 1.0f, 500000, {480, 1040}},
        {"a budget above the output's pixels changes nothing", {1080, 2337}, {390, 844}, 1.0f, 5000000, {390, 844}},
        {"a budget and a render scale", {1080, 1920}, {1080, 1920}, 0.5f, 100000, {237, 421}},
        {"an output of no size sets no limit", {1080, 1920}, {0, 0}, 1.0f, 0, {1080, 1920}},
        {"a tiny budget keeps a pixel", {1080, 1920}, {1080, 1920}, 1.0f, 1, {1, 1}},
        {"a screen of no size is a pixel", {0, 0}, {390, 844}, 1.0f, 0, {1, 1}},
    };
    for (const Case& c : cases) {
        const PixelSize size = sceneViewSize(c.screen, c.output, c.scale, c.budget);
        EXPECT_EQ(size.width, c.expected.width) << c.name;
        EXPECT_EQ(size.height, c.expected.height) << c.name;
        // An output without pixels and a budget of 0 each mean no limit, so INT64_MAX stands in
        // and the other bound decides.
        const int64_t output = c.output.pixels() > 0 ? c.output.pixels() : INT64_MAX;
        EXPECT_LE(size.pixels(), std::max<int64_t>(1, std::min(output, c.budget > 0 ? c.budget : INT64_MAX))) << c.name;
    }
}

}  // namespace
