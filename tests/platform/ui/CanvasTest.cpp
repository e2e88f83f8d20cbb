#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/core/App.h"
#include "platform/ui/UiSystem.h"

namespace {

using engine::vec2;
using engine::vec3;
using pawmend::testing::PointerRecorder;

class CanvasLayout : public pawmend::testing::UiScene {};

TEST_F(CanvasLayout, AtTheReferenceResolutionReferencePixelsAreScreenPixels) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::UiElement& element = makeElement("button", canvas, {540, 300}, {400, 100});
    EXPECT_EQ(canvas.getComponent<engine::Canvas>()->scaleFactor(), 1.0f);
    EXPECT_EQ(element.screenRect().min, vec2(340, 250));
    EXPECT_EQ(element.screenRect().max, vec2(740, 350));
}

TEST_F(CanvasLayout, AHalvedResolutionHalvesTheLayout) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::UiElement& element = makeElement("button", canvas, {540, 300}, {400, 100});
    PointerRecorder& recorder = listen(element);

    app.screen().requestResolution(540, 960);
    frames(1);  // the UI layer refits the canvas at the start of the frame
    EXPECT_EQ(element.transform().localPosition(), vec3(540, 300, 0));  // the layout is unchanged
    EXPECT_EQ(element.transform().position(), vec3(270, 150, 0));       // its place on screen is not
    EXPECT_EQ(element.screenRect().size(), vec2(200, 50));

    press({200, 150});  // inside the new rectangle, outside the old one
    EXPECT_EQ(recorder.kinds(), (std::vector<std::string>{"down"}));
    release({200, 150});

    // Game code writes a pointer position into an element's world position: it lands under the finger.
    element.transform().setPosition({100, 800, 0});
    EXPECT_EQ(app.ui().elementAt({100, 800}), &element);
    EXPECT_EQ(element.transform().localPosition(), vec3(200, 1600, 0));
}

TEST_F(CanvasLayout, ATallerOrWiderScreenCentresTheReferenceArea) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::UiElement& corner = makeElement("corner", canvas, {50, 50}, {100, 100});
    engine::UiElement& backdrop = makeElement("backdrop", canvas, {540, 960}, {10, 10});
    backdrop.fillScreen = true;

    app.screen().requestResolution(1080, 2400);  // a taller phone: same width, 480 more pixels
    frames(1);
    EXPECT_EQ(canvas.getComponent<engine::Canvas>()->scaleFactor(), 1.0f);
    EXPECT_EQ(corner.screenRect().min, vec2(0, 240));
    EXPECT_EQ(backdrop.screenRect().max, vec2(1080, 2400));
    EXPECT_EQ(app.ui().elementAt({540, 2390}), &backdrop);

    app.screen().requestResolution(2160, 1920);  // wider: the height limits the scale
    frames(1);
    EXPECT_EQ(corner.screenRect().min, vec2(540, 0));
    EXPECT_EQ(corner.screenRect().size(), vec2(100, 100));
}

TEST_F(CanvasLayout, ACanvasThatDoesNotScaleKeepsScreenPixels) {
    engine::SceneObject& object = app.createObject("canvas");
    auto* canvas = object.addComponent<engine::Canvas>();
    canvas->scaleWithScreen = false;
    engine::UiElement& element = makeElement("button", object, {540, 300}, {400, 100});
    app.screen().requestResolution(540, 960);
    frames(1);
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_EQ(element.transform().position(), vec3(540, 300, 0));
    EXPECT_EQ(element.screenRect().size(), vec2(400, 100));
}

TEST_F(CanvasLayout, ACanvasFitsItselfWhenItIsEnabled) {
    app.screen().requestResolution(540, 960);
    engine::SceneObject& canvas = makeCanvas("canvas");  // no frame has run yet
    EXPECT_EQ(canvas.transform().localScale(), vec3(0.5f, 0.5f, 1.0f));
}

}  // namespace
