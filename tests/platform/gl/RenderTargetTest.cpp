// Cameras that draw into a render target, and surfaces that show one: a lens on the screen shows
// what a second camera sees.
#include "GlTestScene.h"
#include "GoldenImage.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneManager.h"

namespace {

using engine::Color;
using engine::vec3;
using pawmend::testing::compareWithGolden;

const std::string kLens = std::string(PAWMEND_TEST_DATA_DIR) + "/textures/lens.json";

Color pixelAt(const engine::gl::Image& image, int x, int y) {
    const uint8_t* p = image.pixel(x, y);
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

bool near(const Color& a, const Color& b, float tolerance = 3.0f / 255.0f) {
    return glm::all(glm::lessThanEqual(glm::abs(vec3(a) - vec3(b)), vec3(tolerance)));
}

class RenderTargets : public pawmend::testing::GlScene {
protected:
    void loadLens() {
        std::string error;
        ASSERT_TRUE(app.scenes().loadFileNow(kLens, &error)) << error;
    }
    engine::Camera& camera(const char* name) { return *app.findObject(name)->getComponent<engine::Camera>(); }
    // The middle of the lens on the screen.
    Color lensCentre() { return pixelAt(renderFrame(), 81, 118); }
};

// The fixture: the main camera sees a ground, a box, a ball, a checked patch of fur (an image
// texture) and a magnifying glass but not the purple bug (layer 9) on the fur; the glass camera
// looks down on the bug, the fur and a crate and draws into the lens's render target, which the
// glass's disc shows: the fur larger there, with the bug on it.
TEST_F(RenderTargets, ALensShowsWhatTheSecondCameraSees) {
    std::string error;
    ASSERT_TRUE(app.scenes().loadFileNow(kLens, &error)) << error;
    const std::string problem = compareWithGolden(renderFrame(), "lens_second_camera");
    EXPECT_TRUE(problem.empty()) << problem;
    EXPECT_EQ(renderer->lastFrameStats().targetsDrawn, 1);
}

TEST_F(RenderTargets, TheLensFollowsTheSecondCameraWithAndWithoutMultisampling) {
    loadLens();
    for (int samples : {4, 1}) {
        renderer->setSamples(samples);
        const Color centre = lensCentre();
        EXPECT_GT(centre.b, centre.g + 0.2f) << samples;  // the bug, lit
        EXPECT_GT(centre.r, centre.g) << samples;
        // Moved off the bug, the glass camera sees the ground there.
        app.findObject("Glass Camera")->transform().setPosition({-2.0f, 2.5f, -1.0f});
        EXPECT_GT(lensCentre().g, 0.6f) << samples;
        app.findObject("Glass Camera")->transform().setPosition({2.4f, 2.5f, 3.6f});
    }
}

// A camera with a target draws nothing on the screen; a target no camera draws shows black.
TEST_F(RenderTargets, ATargetCameraDrawsOnlyIntoItsTargetAndAnUndrawnTargetIsBlack) {
    loadLens();
    renderer->setSamples(1);
    camera("Main Camera").setEnabled(false);
    renderer->backgroundColour = Color(0.3f, 0.2f, 0.1f, 1.0f);
    EXPECT_TRUE(near(lensCentre(), renderer->backgroundColour));
    EXPECT_EQ(renderer->lastFrameStats().targetsDrawn, 1);

    camera("Main Camera").setEnabled(true);
    camera("Glass Camera").setEnabled(false);
    app.module<engine::RenderAssets>().addTexture("glassView", engine::Texture::renderTarget("glassView", 16, 16));
    EXPECT_TRUE(near(lensCentre(), Color(0, 0, 0, 1)));
    EXPECT_EQ(renderer->lastFrameStats().targetsDrawn, 0);
}

// A camera drawing into a target that a surface it sees shows cannot read what it writes: that
// surface is drawn in its plain colour there (white), and the screen shows it so.
TEST_F(RenderTargets, ASurfaceShowingTheTargetBeingDrawnIsDrawnPlainInIt) {
    renderer->setSamples(1);
    auto& assets = app.module<engine::RenderAssets>();
    assets.addTexture("view", engine::Texture::renderTarget("view", 32, 32));
    auto material = std::make_shared<engine::Material>("screen");
    material->setTexture("view");
    material->setUnlit(true);
    engine::SceneObject& quad = app.createObject("Quad");
    auto* shown = quad.addComponent<engine::MeshRenderer>();
    shown->setMesh(assets.mesh("quad"));
    shown->setSharedMaterial(material);
    addCamera({0, 0, -2}, {0, 0, 0});
    engine::SceneObject& second = app.createObject("Second");
    second.transform().setPosition({0, 0, -2});
    auto* secondCamera = second.addComponent<engine::Camera>();
    secondCamera->targetTexture = "view";
    secondCamera->clearColour = Color(0, 0, 1, 1);
    const engine::gl::Image image = renderFrame();
    // The quad covers the middle of the second camera's picture: white there, its blue around.
    EXPECT_TRUE(near(pixelAt(image, kWidth / 2, kHeight / 2), Color(1, 1, 1, 1)));
    EXPECT_TRUE(near(pixelAt(image, kWidth / 2 - 60, kHeight / 2 - 60), Color(0, 0, 1, 1)));
    EXPECT_TRUE(logs.entries.empty());
}

}  // namespace
