// What the renderer draws, read back as pixels: no reference pictures needed.
#include "GlTestScene.h"

namespace {

using engine::Color;
using engine::vec3;
using pawmend::testing::colouredBox;

// The colour at a pixel (x from the left, y from the top).
Color pixelAt(const engine::gl::Image& image, int x, int y) {
    const uint8_t* p = image.pixel(x, y);
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Alpha is dropped by vec3. Channels come back as whole steps of 1/255, so against another read
// pixel 2.5 allows a difference of 2 steps and refuses 3.
bool near(const Color& a, const Color& b, float tolerance = 2.5f / 255.0f) {
    return glm::all(glm::lessThanEqual(glm::abs(vec3(a) - vec3(b)), vec3(tolerance)));
}

class RendererPixels : public pawmend::testing::GlScene {
protected:
    // Renders a fresh frame on each call, so a test can change the scene between two calls and
    // compare what they return.
    Color centre() {
        const engine::gl::Image image = renderFrame();
        return pixelAt(image, kWidth / 2, kHeight / 2);
    }
};

TEST_F(RendererPixels, WithoutACameraTheScreenIsTheBackgroundColour) {
    renderer->backgroundColour = Color(0.2f, 0.4f, 0.6f, 1.0f);
    // Gives the renderer something to draw, so the test shows that a missing camera hides it.
    addMesh("Box", colouredBox(vec3(1.0f), Color(1, 0, 0, 1)), {0, 0, 3});
    EXPECT_TRUE(near(centre(), renderer->backgroundColour));
}

TEST_F(RendererPixels, CullingMaskHidesLayersTheCameraDoesNotSee) {
    engine::Camera& camera = addCamera({0, 0, -4}, {0, 0, 0});
    engine::SceneObject& box = addMesh("Box", colouredBox(vec3(1.0f), Color(1, 0, 0, 1)), {0, 0, 0});
    box.setLayer(5);
    // Proves the box is visible first; otherwise the check after the mask is changed would pass
    // with nothing there at all.
    EXPECT_FALSE(near(centre(), camera.clearColour));
    camera.cullingMask = ~(1 << 5);
    EXPECT_TRUE(near(centre(), camera.clearColour));
}

TEST_F(RendererPixels, ALaterCameraDrawsOverAnEarlierOneWhateverItsCreationOrder) {
    engine::Camera& top = addCamera({0, 0, -4}, {0, 0, 0});
    // Created first but given the higher depth, so creation order and depth disagree and only
    // sorting by depth passes.
    top.depth = 1;
    top.cullingMask = 1 << 3;
    engine::Camera& bottom = addCamera({0, 0, -4}, {0, 0, 0});
    // The masks are complements: each box is drawn by exactly one camera.
    bottom.cullingMask = ~(1 << 3);
    // The far red box would hide behind the near green one, but the top camera sees only red.
    addMesh("Near", colouredBox(vec3(1.0f), Color(0, 1, 0, 1)), {0, 0, -1});
    addMesh("Far", colouredBox(vec3(1.0f), Color(1, 0, 0, 1)), {0, 0, 2}).setLayer(3);
    // Red is centred 6 from the cameras and green 3. Red can win only if the second pass is not
    // held back by the first one's depth values.
    const Color c = centre();
    EXPECT_GT(c.r, 0.3f);
    EXPECT_LT(c.g, 0.1f);
}

TEST_F(RendererPixels, AChangedMeshIsUploadedAgain) {
    addCamera({0, 0, -4}, {0, 0, 0});
    engine::MeshPtr mesh = colouredBox(vec3(1.0f), Color(1, 0, 0, 1));
    addMesh("Box", mesh, {0, 0, 0});
    const Color red = centre();
    EXPECT_GT(red.r, 0.3f);
    // The colours are edited in place behind the same pointer, after a frame has already used the
    // mesh; markChanged is what tells the renderer its uploaded data is old.
    for (Color& c : mesh->colours) c = Color(0, 0, 1, 1);
    mesh->markChanged();
    const Color blue = centre();
    EXPECT_LT(blue.r, 0.05f);
    EXPECT_GT(blue.b, 0.3f);
}

TEST_F(RendererPixels, AMeshWithIndicesPastItsVerticesIsSkipped) {
    engine::Camera& camera = addCamera({0, 0, -4}, {0, 0, 0});
    engine::MeshPtr mesh = colouredBox(vec3(1.0f), Color(1, 0, 0, 1));
    // One bad index is enough: the whole mesh is skipped, so the frame counts no meshes drawn.
    mesh->indices.back() = 100000;
    addMesh("Broken", mesh, {0, 0, 0});
    EXPECT_TRUE(near(centre(), camera.clearColour));
    EXPECT_EQ(renderer->lastFrameStats().meshesDrawn, 0);
}

TEST_F(RendererPixels, OpaqueQueuesDrawInOrderSoALaterQueueWinsATie) {
    addCamera({0, 0, -4}, {0, 0, 0});
    // Two coplanar quads (equal depth): the higher queue draws later and shows.
    auto add = [&](Color colour, int queue) {
        engine::gl::DrawItem item;
        item.mesh = pawmend::testing::fadingQuad({2, 2}, colour);
        for (Color& c : item.mesh->colours) c.a = 1.0f;
        item.renderQueue = queue;
        item.lit = false;
        renderer->extraItems.push_back(item);
    };
    // The higher queue is added first, so drawing in the order of adding would end in red. Equal
    // depths must also pass the depth test for the later quad to show.
    add(Color(0, 0, 1, 1), 2450);
    add(Color(1, 0, 0, 1), 2000);
    EXPECT_TRUE(near(centre(), Color(0, 0, 1, 1)));
}

// The 3D view shrinks to the pixel budget while the output keeps its size: the picture is the
// same box, only softer.
TEST_F(RendererPixels, ThePixelBudgetShrinksTheSceneViewNotTheOutput) {
    addCamera({0, 0, -4}, {0, 0, 0});
    addMesh("Box", colouredBox(vec3(1.0f), Color(1, 0, 0, 1)), {0, 0, 0});
    const engine::gl::Image full = renderFrame();
    EXPECT_EQ(renderer->lastSceneViewSize(), (engine::gl::PixelSize{kWidth, kHeight}));

    // A quarter of the pixels with the shape kept means half of each side.
    renderer->setScenePixelBudget(kWidth * kHeight / 4);
    const engine::gl::Image budgeted = renderFrame();
    EXPECT_EQ(renderer->lastSceneViewSize(), (engine::gl::PixelSize{kWidth / 2, kHeight / 2}));
    ASSERT_EQ(budgeted.width, kWidth);
    ASSERT_EQ(budgeted.height, kHeight);
    EXPECT_TRUE(near(pixelAt(budgeted, kWidth / 2, kHeight / 2), pixelAt(full, kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(near(pixelAt(budgeted, 2, 2), pixelAt(full, 2, 2)));

    // An offscreen output of its own size caps the view at its pixels, budget or not.
    renderer->setScenePixelBudget(0);
    renderer->useOffscreenOutput(kWidth / 3, kHeight / 3);
    const engine::gl::Image small = renderFrame();
    EXPECT_EQ(small.width, kWidth / 3);
    EXPECT_EQ(small.height, kHeight / 3);
    EXPECT_EQ(renderer->lastSceneViewSize(), (engine::gl::PixelSize{kWidth / 3, kHeight / 3}));
    // The middle of the small picture, a sixth of the full sides, is the middle of the large one.
    EXPECT_TRUE(near(pixelAt(small, kWidth / 6, kHeight / 6), pixelAt(full, kWidth / 2, kHeight / 2)));
    renderer->useOffscreenOutput();
    EXPECT_EQ(renderFrame().width, kWidth);
}

TEST(RendererScale, IsClampedToAQuarterAndOne) {
    std::string problem;
    // Declared before the renderer so that it exists when the renderer is created and is destroyed
    // after it.
    auto context = engine::gl::OffscreenContext::create(&problem);
    if (!context) GTEST_SKIP() << problem;
    auto renderer = engine::gl::GlRenderer::create(engine::gl::ShaderDialect::Gles30, &problem);
    ASSERT_TRUE(renderer) << problem;
    // Not a number falls back to full scale, not to the lower limit. The kept values are exact in
    // binary, so plain equality holds.
    for (auto [asked, kept] : {std::pair{0.5f, 0.5f}, {0.0f, 0.25f}, {2.0f, 1.0f}, {-1.0f, 0.25f}, {NAN, 1.0f}}) {
        renderer->setRenderScale(asked);
        EXPECT_EQ(renderer->renderScale(), kept) << asked;
    }
}

// The one shader source, with each dialect's prelude, on a context of that kind: both draw the
// same lit box.
TEST(ShaderDialects, DesktopGl33AndGles30DrawTheSamePicture) {
    std::vector<engine::gl::Image> pictures;
    for (auto dialect : {engine::gl::ShaderDialect::Gles30, engine::gl::ShaderDialect::DesktopGl33}) {
        std::string problem;
        auto context = engine::gl::OffscreenContext::create(&problem, dialect);
        if (!context) GTEST_SKIP() << "no offscreen GL context: " << problem;
        auto renderer = engine::gl::GlRenderer::create(dialect, &problem);
        ASSERT_TRUE(renderer) << problem;
        renderer->useOffscreenOutput();
        // One sample keeps multisampled edges out of the comparison, where the two contexts could
        // differ.
        renderer->setSamples(1);
        engine::App app;
        app.screen().setDeviceSize(48, 64);
        engine::SceneObject& camera = app.createObject("Camera");
        camera.transform().setPosition({0, 0, -4});
        camera.addComponent<engine::Camera>();
        engine::SceneObject& box = app.createObject("Box");
        box.transform().setEulerAngles({20, 30, 0});
        box.addComponent<pawmend::testing::MeshHolder>()->mesh = colouredBox(vec3(1.2f), Color(0.9f, 0.5f, 0.4f, 1));
        renderer->render(app);
        // Read while this turn's context and renderer are alive; both end with the loop body,
        // before the next dialect starts.
        pictures.push_back(renderer->readPixels());
        app.destroyEverything();
    }
    ASSERT_EQ(pictures.size(), 2u);
    ASSERT_EQ(pictures[0].pixels.size(), pictures[1].pixels.size());
    int worst = 0;
    for (size_t i = 0; i < pictures[0].pixels.size(); ++i)
        worst = std::max(worst, std::abs(pictures[0].pixels[i] - pictures[1].pixels[i]));
    // Covers all four channels of the whole picture, in steps of 1/255.
    EXPECT_LE(worst, 2);
    EXPECT_FALSE(near(pixelAt(pictures[1], 24, 32), pixelAt(pictures[1], 0, 0)));  // the box is there
}

}  // namespace
