#include "app/web/CanvasGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const CanvasGeometry phone{{390.0f, 844.0f}, 2.0f};

TEST(CanvasGeometry, DrawingBufferIsTheLaidOutSizeInDevicePixelsUpToTheMostPixelRatio) {
    struct Case {
        engine::vec2 cssSize;
        float ratio;
        engine::vec2 expected;
    };
    const Case cases[] = {
        {{390.0f, 844.0f}, 2.0f, {780.0f, 1688.0f}},
        {{360.0f, 740.0f}, 1.5f, {540.0f, 1110.0f}},
        {{393.3f, 851.7f}, 1.75f, {688.0f, 1490.0f}},  // fractional CSS sizes round to whole pixels
        {{390.0f, 844.0f}, 3.0f, {780.0f, 1688.0f}},   // a denser screen draws at the most pixel ratio
        {{393.3f, 851.7f}, 2.75f, {787.0f, 1703.0f}},
        {{390.0f, 844.0f}, 0.0f, {390.0f, 844.0f}},  // no ratio reported: one device pixel per CSS pixel
        {{0.0f, 0.0f}, 2.0f, {1.0f, 1.0f}},          // not laid out yet: still a usable buffer
    };
    for (const Case& c : cases) {
        const CanvasGeometry canvas{c.cssSize, c.ratio};
        EXPECT_EQ(canvas.devicePixelSize(), c.expected) << c.cssSize.x << " x " << c.cssSize.y << " at " << c.ratio;
    }
}

// The game's device size is the CSS size at reference density: the 1080 x 1920 reference phone
// just fits, and the pixel ratio plays no part.
TEST(CanvasGeometry, TheGameDeviceIsTheCanvasAtReferenceDensityWhateverThePixelRatio) {
    struct Case {
        engine::vec2 cssSize;
        engine::vec2 expected;
    };
    const Case cases[] = {
        {{390.0f, 844.0f}, {1080.0f, 2337.0f}},  // a tall phone: the width limits
        {{360.0f, 640.0f}, {1080.0f, 1920.0f}},  // the reference shape itself
        {{412.0f, 915.0f}, {1080.0f, 2399.0f}},
        {{1280.0f, 720.0f}, {3413.0f, 1920.0f}},   // a landscape tab: the height limits
        {{844.0f, 390.0f}, {4155.0f, 1920.0f}},    // the phone turned
        {{2160.0f, 3840.0f}, {1080.0f, 1920.0f}},  // bigger than the reference scales down
        {{393.3f, 851.7f}, {1080.0f, 2339.0f}},    // fractional CSS sizes
        {{0.0f, 844.0f}, {1080.0f, 1920.0f}},      // not laid out: the reference phone
        {{NAN, 844.0f}, {1080.0f, 1920.0f}},
        {{0.5f, 844.0f}, {1080.0f, 16384.0f}},  // absurdly thin: bounded
    };
    for (const Case& c : cases) {
        for (const float ratio : {1.0f, 2.0f, 2.75f, 3.0f}) {
            const CanvasGeometry canvas{c.cssSize, ratio};
            EXPECT_EQ(canvas.gameDeviceSize(), c.expected) << c.cssSize.x << " x " << c.cssSize.y << " at " << ratio;
        }
        // The reference area fits at scale 1: neither side is below the reference.
        const engine::vec2 size = CanvasGeometry{c.cssSize, 1.0f}.gameDeviceSize();
        EXPECT_GE(size.x, 1080.0f);
        EXPECT_GE(size.y, 1920.0f);
    }
}

// The same touch lands on the same game pixel at every pixel ratio: the drawing buffer differs,
// the game's screen does not.
TEST(CanvasGeometry, ATouchMapsToTheSameGamePixelAtEveryPixelRatio) {
    const engine::vec2 touches[] = {{0.0f, 0.0f}, {195.0f, 422.0f}, {300.0f, 200.0f}, {390.0f, 844.0f}};
    const CanvasGeometry ratio1{{390.0f, 844.0f}, 1.0f};
    for (const float ratio : {2.0f, 3.0f}) {
        const CanvasGeometry canvas{{390.0f, 844.0f}, ratio};
        EXPECT_EQ(canvas.devicePixelSize(),
                  ratio1.devicePixelSize() * std::min(ratio, CanvasGeometry::kMostPixelRatio));
        for (const engine::vec2 touch : touches) {
            for (const float fraction : {1.0f, 0.5f}) {  // the whole device, or half of it
                const engine::vec2 resolution = glm::round(canvas.gameDeviceSize() * fraction);
                EXPECT_EQ(canvas.toScreen(touch, resolution), ratio1.toScreen(touch, resolution))
                    << touch.x << ", " << touch.y << " at " << ratio;
            }
        }
    }
    // 100 CSS px up the canvas is the same length in game pixels for any height of canvas whose
    // width limits the scale (the address bar shown or hidden).
    for (const float cssHeight : {844.0f, 780.0f, 700.0f}) {
        const CanvasGeometry canvas{{390.0f, cssHeight}, 3.0f};
        const engine::vec2 resolution = canvas.gameDeviceSize();
        const float length =
            canvas.toScreen({100.0f, 400.0f}, resolution)->y - canvas.toScreen({100.0f, 500.0f}, resolution)->y;
        EXPECT_NEAR(length, 100.0f * 1080.0f / 390.0f, 0.5f) << cssHeight;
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
        {{0.0f, 0.0f}, fullResolution, {0.0f, 1688.0f}},     // top-left corner
        {{0.0f, 844.0f}, fullResolution, {0.0f, 0.0f}},      // bottom-left corner is the origin
        {{390.0f, 844.0f}, fullResolution, {780.0f, 0.0f}},  // bottom-right corner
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
