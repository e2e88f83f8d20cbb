#include "app/web/CanvasGeometry.h"

#include <gtest/gtest.h>

namespace {

const CanvasGeometry phone{{390.0f, 844.0f}, 2.0f};

TEST(CanvasGeometry, DrawingBufferIsTheLaidOutSizeInDevicePixels) {
    struct Case {
        engine::vec2 cssSize;
        float ratio;
        engine::vec2 expected;
    };
    const Case cases[] = {
        {{390.0f, 844.0f}, 2.0f, {780.0f, 1688.0f}},
        {{360.0f, 740.0f}, 3.0f, {1080.0f, 2220.0f}},
        {{393.3f, 851.7f}, 2.75f, {1082.0f, 2342.0f}},  // fractional CSS sizes round to whole pixels
        {{390.0f, 844.0f}, 0.0f, {390.0f, 844.0f}},     // no ratio reported: one device pixel per CSS pixel
        {{0.0f, 0.0f}, 2.0f, {1.0f, 1.0f}},             // not laid out yet: still a usable buffer
    };
    for (const Case& c : cases) {
        const CanvasGeometry canvas{c.cssSize, c.ratio};
        EXPECT_EQ(canvas.devicePixelSize(), c.expected) << c.cssSize.x << " x " << c.cssSize.y << " at " << c.ratio;
    }
}

TEST(CanvasGeometry, CanvasPointsBecomeScreenPixelsFromTheBottomLeft) {
    const engine::vec2 fullResolution = phone.devicePixelSize();
    struct Case {
        engine::vec2 cssPoint;
        engine::vec2 resolution;
        engine::vec2 expected;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, fullResolution, {0.0f, 1688.0f}},      // top-left corner
        {{0.0f, 844.0f}, fullResolution, {0.0f, 0.0f}},       // bottom-left corner is the origin
        {{390.0f, 844.0f}, fullResolution, {780.0f, 0.0f}},   // bottom-right corner
        {{300.0f, 200.0f}, fullResolution, {600.0f, 1288.0f}},
        {{300.0f, 200.0f}, {390.0f, 844.0f}, {300.0f, 644.0f}},  // the game asked for half resolution
    };
    for (const Case& c : cases) {
        const std::optional<engine::vec2> point = phone.toScreen(c.cssPoint, c.resolution);
        ASSERT_TRUE(point.has_value());
        EXPECT_FLOAT_EQ(point->x, c.expected.x) << c.cssPoint.x << ", " << c.cssPoint.y;
        EXPECT_FLOAT_EQ(point->y, c.expected.y) << c.cssPoint.x << ", " << c.cssPoint.y;
    }
}

TEST(CanvasGeometry, CanvasWithoutSizeGivesNoPoint) {
    const CanvasGeometry hidden{{0.0f, 844.0f}, 2.0f};
    EXPECT_FALSE(hidden.toScreen({10.0f, 10.0f}, {780.0f, 1688.0f}).has_value());
    const CanvasGeometry unsized{{NAN, NAN}, 2.0f};
    EXPECT_FALSE(unsized.toScreen({10.0f, 10.0f}, {780.0f, 1688.0f}).has_value());
}

}  // namespace
