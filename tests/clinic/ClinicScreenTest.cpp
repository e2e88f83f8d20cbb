// The real clinic scene on a browser canvas's screen: its halved resolution and the hand vector
// of the spike pull, measured in screen pixels, across pixel ratios and canvas resizes.
#include "ClinicSceneFixture.h"
#include "app/web/CanvasGeometry.h"

namespace {

using engine::vec2;
using pawmend::testing::ClinicSceneFixture;

class ClinicScreen : public ClinicSceneFixture {
protected:
    // The browser front end's report of a canvas: the game's device at reference density.
    void showOn(const CanvasGeometry& canvas) {
        const vec2 device = canvas.gameDeviceSize();
        app.screen().setDeviceSize(static_cast<int>(device.x), static_cast<int>(device.y));
        frames(1);
    }
    std::string resolutionText() {
        return std::to_string(app.screen().width()) + " x " + std::to_string(app.screen().height());
    }
    vec2 resolution() { return {static_cast<float>(app.screen().width()), static_cast<float>(app.screen().height())}; }
    // The same finger drag in CSS pixels, held until the clinic's hand has followed the finger;
    // the hand vector it measured, in screen pixels.
    vec2 handVectorOfDrag(const CanvasGeometry& canvas) {
        const vec2 from = *canvas.toScreen(kDragFrom, resolution());
        const vec2 to = *canvas.toScreen(kDragTo, resolution());
        press(from);
        for (int step = 1; step <= 10; ++step) moveTo(glm::mix(from, to, static_cast<float>(step) / 10.0f));
        runFor(0.6);  // the hand follows the finger in 0.4 s
        const vec2 hand(controller().calculatedVectorDistance);
        release();
        runFor(0.5);
        return hand;
    }

    // A drag low on the screen, away from the spikes: 150 CSS px to the right, 60 up.
    static constexpr vec2 kDragFrom{100.0f, 700.0f};
    static constexpr vec2 kDragTo{250.0f, 640.0f};
};

TEST_F(ClinicScreen, TheHalvedResolutionAndTheHandVectorHoldAcrossPixelRatiosAndResizes) {
    const CanvasGeometry phone1{{390.0f, 844.0f}, 1.0f};
    const CanvasGeometry phone3{{390.0f, 844.0f}, 3.0f};
    showOn(phone1);
    start(0);
    runFor(2.1);
    controller().ChangeSpikeState();  // the stage that measures the hand vector
    runFor(0.6);
    EXPECT_EQ(resolutionText(), "540 x 1168") << "half of 1080 x 2337, rounded down";

    // 150 CSS px at 1080 / 390 reference pixels each, halved.
    const vec2 expected = vec2(150.0f, 60.0f) * (1080.0f / 390.0f) * 0.5f;
    const vec2 atRatio1 = handVectorOfDrag(phone1);
    EXPECT_NEAR(atRatio1.x, expected.x, 1.0f);
    EXPECT_NEAR(atRatio1.y, expected.y, 1.0f);

    // A different pixel ratio is the same game screen.
    showOn(phone3);
    EXPECT_EQ(resolutionText(), "540 x 1168");
    const vec2 atRatio3 = handVectorOfDrag(phone3);
    EXPECT_NEAR(atRatio3.x, atRatio1.x, 0.5f);
    EXPECT_NEAR(atRatio3.y, atRatio1.y, 0.5f);

    // Turned to landscape and back: still half, and the same hand vector.
    showOn({{844.0f, 390.0f}, 3.0f});
    EXPECT_EQ(resolutionText(), "2078 x 960") << "half of 4155 x 1920";
    showOn(phone3);
    EXPECT_EQ(resolutionText(), "540 x 1168");
    const vec2 afterRotation = handVectorOfDrag(phone3);
    EXPECT_NEAR(afterRotation.x, atRatio1.x, 0.5f);
    EXPECT_NEAR(afterRotation.y, atRatio1.y, 0.5f);

    // The address bar takes 64 CSS px: the width still sets the scale, so the drag's length in
    // pixels, and as a fraction of the screen's width, is unchanged.
    const CanvasGeometry shorter{{390.0f, 780.0f}, 3.0f};
    showOn(shorter);
    EXPECT_EQ(resolutionText(), "540 x 1080") << "half of 1080 x 2160";
    const vec2 withAddressBar = handVectorOfDrag(shorter);
    EXPECT_NEAR(withAddressBar.x, atRatio1.x, 0.5f);
    EXPECT_NEAR(withAddressBar.y, atRatio1.y, 0.5f);
    EXPECT_NEAR(withAddressBar.x / resolution().x, atRatio1.x / 540.0f, 1e-3f);
}

}  // namespace
