/*
 * Checks where the 1080x1920 portrait screen lands in framebuffers of several shapes, and how
 * cursor positions map back onto it. Each case pairs a framebuffer with the rectangle expected
 * from WindowLayout::fit, then sends that rectangle's corners through toScreen and expects the
 * screen's own corners. The key test compares GLFW constants with the engine's keys and opens no
 * window.
 */
#include "app/WindowLayout.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "app/GlfwKeys.h"

namespace {

using engine::vec2;

struct FitCase {
    // All in framebuffer pixels; y is the height of the bar below the picture, counted from the
    // bottom edge.
    int framebufferWidth, framebufferHeight;
    int x, y, width, height;
};

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, ThePortraitScreenFitsCentredAndCursorsMapToItsPixels) {
    const FitCase c = GetParam();
    const WindowLayout layout = WindowLayout::fit(c.framebufferWidth, c.framebufferHeight, 1080, 1920);
    EXPECT_EQ(layout.x, c.x);
    EXPECT_EQ(layout.y, c.y);
    EXPECT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.height, c.height);
    // The screen's bottom-left and top-right corners, given from the window's top-left.
    const vec2 bottomLeft = layout.toScreen(vec2(c.x, c.framebufferHeight - c.y), c.framebufferHeight);
    // Cursor y grows downwards while screen y grows upwards. In the 540x1200 case the bottom edge
    // is at cursor y 1200 - 120 = 1080 and the top at 120, which map to 0 and 1920.
    const vec2 topRight =
        layout.toScreen(vec2(c.x + c.width, c.framebufferHeight - c.y - c.height), c.framebufferHeight);
    EXPECT_NEAR(bottomLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(bottomLeft.y, 0.0f, 1e-3f);
    EXPECT_NEAR(topRight.x, 1080.0f, 1e-3f);
    EXPECT_NEAR(topRight.y, 1920.0f, 1e-3f);
}

// The tighter side sets the scale: 1000x960 allows 960 / 1920 = 0.5, so the picture is 540 wide
// and (1000 - 540) / 2 = 230 is left on either side.
INSTANTIATE_TEST_SUITE_P(Windows, WindowFit,
                         ::testing::Values(FitCase{540, 960, 0, 0, 540, 960},     // exactly half
                                           FitCase{1000, 960, 230, 0, 540, 960},  // bars left and right
                                           FitCase{540, 1200, 0, 120, 540, 960},  // bars above and below
                                           FitCase{1080, 1920, 0, 0, 1080, 1920}),
                         [](const ::testing::TestParamInfo<FitCase>& param) {
                             // Test names must be unique, so two cases cannot share a framebuffer
                             // size.
                             return "window" + std::to_string(param.param.framebufferWidth) + "x" +
                                    std::to_string(param.param.framebufferHeight);
                         });

TEST(WindowFit, ACursorOnTheBarsIsOutsideTheScreen) {
    const WindowLayout layout = WindowLayout::fit(1000, 960, 1080, 1920);
    // The result is not clamped: the picture spans x 230 to 770 at half scale, so 10 maps to -440
    // and 990 to 1520.
    EXPECT_LT(layout.toScreen(vec2(10, 480), 960).x, 0.0f);
    EXPECT_GT(layout.toScreen(vec2(990, 480), 960).x, 1080.0f);
}

TEST(GlfwKeys, MapLettersDigitsFunctionKeysAndTheRest) {
    EXPECT_EQ(keyFromGlfw(GLFW_KEY_A), engine::Key::A);
    EXPECT_EQ(keyFromGlfw(GLFW_KEY_Z), engine::Key::Z);
    EXPECT_EQ(keyFromGlfw(GLFW_KEY_0), engine::Key::Digit0);
    EXPECT_EQ(keyFromGlfw(GLFW_KEY_9), engine::Key::Digit9);
    EXPECT_EQ(keyFromGlfw(GLFW_KEY_F5), engine::Key::F5);
    EXPECT_EQ(keyFromGlfw(GLFW_KEY_F12), engine::Key::F12);
    EXPECT_EQ(keyFromGlfw(GLFW_KEY_SPACE), engine::Key::Space);
    EXPECT_EQ(keyFromGlfw(GLFW_KEY_GRAVE_ACCENT), engine::Key::Grave);
    // A key without a counterpart gives an empty optional, and so does GLFW_KEY_UNKNOWN, which is
    // -1.
    EXPECT_EQ(keyFromGlfw(GLFW_KEY_F13), std::nullopt);
    EXPECT_EQ(keyFromGlfw(GLFW_KEY_UNKNOWN), std::nullopt);
}

}  // namespace
