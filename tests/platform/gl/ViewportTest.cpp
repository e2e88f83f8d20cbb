// Cameras that draw into part of the screen, read back as pixels: each clears and draws only its
// rectangle and sees at its shape.
#include "GlTestScene.h"

namespace {

using engine::Color;
using engine::vec3;
using pawmend::testing::colouredBox;
using pawmend::testing::colouredSphere;

Color pixelAt(const engine::gl::Image& image, int x, int y) {
    const uint8_t* p = image.pixel(x, y);
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

bool near(const Color& a, const Color& b, float tolerance = 2.5f / 255.0f) {
    return glm::all(glm::lessThanEqual(glm::abs(vec3(a) - vec3(b)), vec3(tolerance)));
}

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1};

class Viewports : public pawmend::testing::GlScene {
protected:
    engine::Camera& cameraIn(engine::vec4 viewport, Color clear, int cullingMask) {
        engine::Camera& camera = addCamera({0, 0, -4}, {0, 0, 0});
        camera.viewport = viewport;
        camera.clearColour = clear;
        camera.cullingMask = cullingMask;
        return camera;
    }
};

// Left half: a camera that sees nothing and clears red. Right half: one that clears blue and sees
// a green box big enough to fill its whole view, which must not spill into the left half.
TEST_F(Viewports, SplitScreenCamerasClearAndDrawOnlyTheirHalves) {
    cameraIn({0.0f, 0.0f, 0.5f, 1.0f}, kRed, 0);
    cameraIn({0.5f, 0.0f, 0.5f, 1.0f}, kBlue, -1).depth = 1;
    addMesh("Wall", colouredBox({20, 20, 1}, Color(0, 1, 0, 1)), {0, 0, 2});
    for (float scale : {1.0f, 0.5f}) {
        renderer->setRenderScale(scale);
        const engine::gl::Image image = renderFrame();
        for (int y : {5, kHeight / 2, kHeight - 5}) {
            EXPECT_TRUE(near(pixelAt(image, 3, y), kRed)) << scale;
            EXPECT_TRUE(near(pixelAt(image, kWidth / 2 - 3, y), kRed)) << scale;
            const Color right = pixelAt(image, kWidth / 2 + 3, y);
            EXPECT_GT(right.g, 0.4f) << scale;
            EXPECT_LT(right.r, 0.3f) << scale;
        }
    }
}

// A small camera over a full one clears its corner to its colour; the rest keeps the full
// camera's picture. A first camera that covers only part of the screen leaves the rest to the
// background colour.
TEST_F(Viewports, APictureInAPictureAndTheBackgroundAroundAPartialFirstCamera) {
    engine::Camera& full = cameraIn({0, 0, 1, 1}, kBlue, -1);
    cameraIn({0.7f, 0.7f, 0.3f, 0.3f}, kYellow, 0).depth = 1;
    addMesh("Box", colouredBox(vec3(1.0f), kRed), {0, 0, 0});
    engine::gl::Image image = renderFrame();
    EXPECT_TRUE(near(pixelAt(image, kWidth - 10, 10), kYellow));  // the top-right corner
    EXPECT_TRUE(near(pixelAt(image, 10, kHeight - 10), kBlue));
    EXPECT_GT(pixelAt(image, kWidth / 2, kHeight / 2).r, 0.3f);

    full.viewport = {0.0f, 0.0f, 0.5f, 1.0f};
    renderer->backgroundColour = Color(0.2f, 0.4f, 0.6f, 1.0f);
    image = renderFrame();
    EXPECT_TRUE(near(pixelAt(image, kWidth - 30, kHeight - 200), renderer->backgroundColour));
    EXPECT_TRUE(near(pixelAt(image, 10, kHeight - 10), kBlue));
    EXPECT_TRUE(near(pixelAt(image, kWidth - 10, 10), kYellow));
}

// A ball seen by a camera in a wide strip of the portrait screen stays round: the camera sees at
// its rectangle's shape, not the screen's.
TEST_F(Viewports, ACameraSeesAtTheShapeOfItsRectangle) {
    cameraIn({0.0f, 0.25f, 1.0f, 0.25f}, kBlue, -1);  // 180 x 80 pixels
    addMesh("Ball", colouredSphere(1.0f, kRed, 48, 32), {0, 0, 0});
    renderer->setSamples(1);
    const engine::gl::Image image = renderFrame();
    const int middleRow = kHeight - 1 - (kHeight * 3 / 8);  // the strip's middle, from the top
    auto isBall = [&](int x, int y) {
        const Color c = pixelAt(image, x, y);
        return c.r > 0.3f && c.b < 0.3f;  // not the blue clear, nor the pale background around the strip
    };
    int across = 0, down = 0;
    for (int x = 0; x < kWidth; ++x) across += isBall(x, middleRow) ? 1 : 0;
    for (int y = 0; y < kHeight; ++y) down += isBall(kWidth / 2, y) ? 1 : 0;
    EXPECT_GT(down, 30);
    EXPECT_NEAR(across, down, 2);
}

}  // namespace
