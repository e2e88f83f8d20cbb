// Small scenes drawn offscreen and compared with the reference pictures in tests/golden/.
#include "GlTestScene.h"
#include "GoldenImage.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiElement.h"

namespace {

using engine::Color;
using engine::vec2;
using engine::vec3;
using pawmend::testing::colouredBox;
using pawmend::testing::colouredSphere;
using pawmend::testing::compareWithGolden;
using pawmend::testing::fadingQuad;

const Color kCoral{0.96f, 0.55f, 0.48f, 1.0f};
const Color kButter{0.99f, 0.85f, 0.45f, 1.0f};
const Color kSky{0.55f, 0.72f, 0.95f, 1.0f};
const Color kMint{0.62f, 0.86f, 0.66f, 1.0f};

// Each test builds its scene, renders one frame and passes it to compareWithGolden under its own
// name, so a returned message is the failure text and an empty string the pass.
class RendererGolden : public pawmend::testing::GlScene {
protected:
    // A ground, a tilted box, a ball and a tall block seen from above and in front.
    void buildShapes() {
        // Three tests draw this scene, so moving anything in it outdates lit_shapes,
        // half_render_scale and phone_css_output together.
        addCamera({0.0f, 3.2f, -7.0f}, {20.0f, 0.0f, 0.0f});
        addMesh("Ground", colouredBox({8.0f, 0.2f, 8.0f}, kMint), {0.0f, -0.1f, 2.0f});
        // The heights given are half the sizes (1.2 and 0.6, 2.2 and 1.1, radius 0.7 at 0.7),
        // which stands the shapes on the ground's top: its centre is at -0.1 and its thickness
        // 0.2, so the top is at 0.
        addMesh("Box", colouredBox(vec3(1.2f), kCoral), {-0.9f, 0.6f, 0.5f}).transform().setEulerAngles({0, 35, 0});
        addMesh("Ball", colouredSphere(0.7f, kButter), {0.9f, 0.7f, 0.0f});
        addMesh("Block", colouredBox({0.8f, 2.2f, 0.8f}, kSky), {0.3f, 1.1f, 2.5f});
    }
    // Makes one object carrying both the coloured box and the text on it, named after the text.
    // The label is returned by reference so that a caller can still set its alignment before the
    // frame is drawn.
    engine::TextLabel& addLabel(engine::SceneObject& canvas, const std::string& text, vec2 position, vec2 size,
                                float fontSize, Color box) {
        engine::SceneObject& object = app.createObject(text, &canvas);
        object.transform().setLocalPosition({position, 0.0f});
        auto* element = object.addComponent<engine::UiElement>();
        element->size = size;
        element->colour = box;
        auto* label = object.addComponent<engine::TextLabel>();
        label->setText(text);
        label->fontSize = fontSize;
        label->colour = Color(0.25f, 0.2f, 0.3f, 1.0f);
        return *label;
    }
};

TEST_F(RendererGolden, LitShapes) {
    buildShapes();
    const std::string problem = compareWithGolden(renderFrame(), "lit_shapes");
    EXPECT_TRUE(problem.empty()) << problem;
}

TEST_F(RendererGolden, CanvasPanelButtonAndLabels) {
    addCamera({0, 0, -5}, {0, 0, 0}).clearColour = kSky;
    engine::SceneObject& canvas = app.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::SceneObject& dim = app.createObject("Dim", &canvas);
    auto* dimmer = dim.addComponent<engine::UiElement>();
    dimmer->fillScreen = true;
    dimmer->colour = Color(0.1f, 0.1f, 0.2f, 0.3f);
    addLabel(canvas, "Level 3", {540, 1300}, {900, 500}, 150, Color(1.0f, 0.97f, 0.9f, 1.0f));
    addLabel(canvas, "PLAY", {540, 600}, {600, 220}, 120, kButter);
    // This label and the next fill the same rectangle, so the picture shows both alignments side
    // by side. The second one's box has alpha 0 and leaves the first visible under it.
    addLabel(canvas, "left", {540, 200}, {1000, 120}, 80, Color(1, 1, 1, 0.6f)).alignment = engine::TextAlignment::Left;
    addLabel(canvas, "right\nsecond", {540, 200}, {1000, 120}, 60, Color(0, 0, 0, 0)).alignment =
        engine::TextAlignment::Right;
    const std::string problem = compareWithGolden(renderFrame(), "canvas_labels");
    EXPECT_TRUE(problem.empty()) << problem;
}

TEST_F(RendererGolden, BlendingCutoffQueuesAndCullingMask) {
    engine::Camera& camera = addCamera({0, 0, -6}, {0, 0, 0});
    // All bits but bit 8 are set, so the red box on layer 8 is left out. It sits at z -1, straight
    // ahead of the camera, and would show plainly if the mask were ignored.
    camera.cullingMask = ~(1 << 8);
    addMesh("Back", colouredBox({3.0f, 1.2f, 0.5f}, kSky), {0.0f, -1.6f, 2.0f});
    addMesh("Hidden layer", colouredBox(vec3(1.0f), Color(1, 0, 0, 1)), {0.0f, 0.0f, -1.0f}).setLayer(8);
    // Blended balls: the near one drawn last although it was added first.
    auto addBlended = [&](engine::MeshPtr mesh, vec3 position, int queue) {
        // The item goes straight to the renderer with no scene object behind it, which lets the
        // test set the blending and the queue by hand.
        engine::gl::DrawItem item;
        item.mesh = std::move(mesh);
        item.model = glm::translate(engine::mat4(1.0f), position);
        item.blended = true;
        item.renderQueue = queue;
        renderer->extraItems.push_back(item);
    };
    // Both balls have queue 3000, so only distance can order them: the camera at z -6 is 6 from
    // the coral ball's plane and 7 from the yellow one's.
    addBlended(colouredSphere(0.8f, Color(kCoral.r, kCoral.g, kCoral.b, 0.6f)), {-0.4f, -1.2f, 0.0f}, 3000);
    addBlended(colouredSphere(0.8f, Color(kButter.r, kButter.g, kButter.b, 0.6f)), {0.4f, -1.2f, 1.0f}, 3000);
    // A quad fading from transparent to opaque, cut at half alpha: its left half is gone.
    engine::gl::DrawItem cut;
    cut.mesh = fadingQuad({2.4f, 1.2f}, kMint);
    cut.model = glm::translate(engine::mat4(1.0f), vec3(0.0f, 1.2f, 0.0f));
    cut.alphaCutoff = 0.5f;
    cut.lit = false;
    renderer->extraItems.push_back(cut);
    const std::string problem = compareWithGolden(renderFrame(), "blend_cutoff_mask");
    EXPECT_TRUE(problem.empty()) << problem;
}

TEST_F(RendererGolden, HalfRenderScaleKeepsTheLabelsSharp) {
    buildShapes();
    // Halves each side of the 3D view, leaving a quarter of its pixels. The label belongs to the
    // canvas and must not be softened with it.
    renderer->setRenderScale(0.5f);
    engine::SceneObject& canvas = app.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    addLabel(canvas, "Half scale", {540, 1700}, {900, 200}, 110, Color(1, 1, 1, 0.8f));
    const std::string problem = compareWithGolden(renderFrame(), "half_render_scale");
    EXPECT_TRUE(problem.empty()) << problem;
}

// A phone's picture at its CSS size: a 1080 x 2338 game screen drawn into a 390 x 844 output. The
// 3D view is drawn at the output's size (no more pixels than it has) and the label over it at the
// output's resolution.
TEST_F(RendererGolden, AnOutputOfItsOwnSizeShowsTheWholeScreenScaledIntoIt) {
    // The screen has 2525040 pixels and the output 329160, so the view is shrunk to about 0.361 on
    // each side: 1080 becomes 390 and 2338 becomes 844.
    app.screen().setDeviceSize(1080, 2338);
    renderer->useOffscreenOutput(390, 844);
    buildShapes();
    engine::SceneObject& canvas = app.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    addLabel(canvas, "390 x 844", {540, 1700}, {900, 200}, 110, Color(1, 1, 1, 0.8f));
    const engine::gl::Image image = renderFrame();
    EXPECT_EQ(image.width, 390);
    EXPECT_EQ(image.height, 844);
    EXPECT_EQ(renderer->lastSceneViewSize(), (engine::gl::PixelSize{390, 844}));
    const std::string problem = compareWithGolden(image, "phone_css_output");
    EXPECT_TRUE(problem.empty()) << problem;
}

TEST_F(RendererGolden, PrimitivesWithSharedOwnTransparentAndCutoutMaterials) {
    addCamera({0.0f, 4.2f, -6.0f}, {32.0f, 0.0f, 0.0f});
    auto material = [](Color colour) {
        auto m = std::make_shared<engine::Material>();
        m->setColour(colour);
        return m;
    };
    // Held by both the box and the capsule, so that the test can tell a shared material from a
    // renderer's own copy.
    const engine::MaterialPtr clay = material(kCoral);
    // The mesh is taken by value and moved into a fresh pointer, so each object has a mesh of its
    // own. The renderer is returned for callers that go on to change its material.
    auto place = [&](const std::string& name, engine::Mesh mesh, vec3 position, engine::MaterialPtr shared) {
        engine::SceneObject& object = app.createObject(name);
        object.transform().setPosition(position);
        auto* meshRenderer = object.addComponent<engine::MeshRenderer>();
        meshRenderer->setMesh(std::make_shared<engine::Mesh>(std::move(mesh)));
        meshRenderer->setSharedMaterial(std::move(shared));
        return meshRenderer;
    };
    namespace primitives = engine::primitives;
    place("Ground", primitives::plane({8, 8}), {0, 0, 2}, material(kMint));
    place("Box", primitives::box(vec3(1.0f)), {-1.4f, 0.5f, 0.0f}, clay);
    // Its own copy turns yellow; the box keeps the shared coral.
    place("Capsule", primitives::capsule(0.4f, 1.6f), {0.0f, 0.8f, 0.0f}, clay)->material()->setColour(kButter);
    place("Cylinder", primitives::cylinder(0.45f, 1.0f), {1.4f, 0.5f, 0.0f}, material(kSky));
    place("Cone", primitives::cone(0.5f, 1.2f), {-0.9f, 0.6f, 2.0f}, material(Color(0.80f, 0.62f, 0.92f, 1.0f)));
    place("Torus", primitives::torus(0.5f, 0.18f), {0.9f, 0.2f, 2.0f}, material(Color(0.98f, 0.70f, 0.80f, 1.0f)));
    engine::MaterialPtr glass = material(Color(1.0f, 1.0f, 1.0f, 0.45f));
    glass->setRenderQueue(engine::kRenderQueueTransparent);
    place("Bubble", primitives::sphere(0.55f), {0.7f, 0.9f, -1.5f}, glass);
    engine::MaterialPtr leaf = material(Color(0.45f, 0.75f, 0.45f, 0.3f));
    leaf->setAlphaCutoff(true);  // alpha 0.3 under the default cutoff 0.5: not drawn at all
    place("Cut leaf", primitives::quad({1, 1}), {0.0f, 2.4f, 0.0f}, leaf);
    // Fails if colouring the capsule wrote through to the shared material.
    EXPECT_EQ(clay->colour(), kCoral);
    const std::string problem = compareWithGolden(renderFrame(), "materials_primitives");
    EXPECT_TRUE(problem.empty()) << problem;
}

TEST_F(RendererGolden, PosedSkinnedMeshParticlesAndASceneLight) {
    addCamera({0.0f, 1.5f, -6.0f}, {8.0f, 0.0f, 0.0f});
    engine::SceneObject& sun = app.createObject("Sun");
    sun.transform().setEulerAngles({50.0f, -40.0f, 0.0f});
    auto* light = sun.addComponent<engine::Light>();
    light->colour = Color(1.0f, 0.9f, 0.8f, 1.0f);
    light->ambientColour = Color(0.45f, 0.42f, 0.55f, 1.0f);

    // A box whose top rises by 1.2 at full weight: drawn at 50, its top is 0.6 higher.
    engine::Mesh box = engine::primitives::box(vec3(1.0f));
    engine::BlendShape grow{"Grow", {}, {}};
    // One delta for each vertex, in the same order: the upper ones rise, the rest get zero so that
    // the list keeps the mesh's length.
    for (const vec3& p : box.positions) grow.positionDeltas.push_back(p.y > 0.0f ? vec3(0, 1.2f, 0) : vec3(0.0f));
    // Has to happen before the box is moved into the skinned renderer's mesh.
    box.blendShapes.push_back(grow);
    engine::SceneObject& posed = app.createObject("Posed");
    posed.transform().setPosition({-1.0f, 0.0f, 0.0f});
    auto* skinned = posed.addComponent<engine::SkinnedMeshRenderer>();
    skinned->setMesh(std::make_shared<engine::Mesh>(std::move(box)));
    skinned->setBlendShapeWeight(0, 50.0f);
    auto tint = std::make_shared<engine::Material>();
    tint->setColour(kSky);
    skinned->setSharedMaterial(tint);

    engine::SceneObject& fountain = app.createObject("Fountain");
    fountain.transform().setPosition({1.0f, -0.5f, 0.0f});
    auto* particles = fountain.addComponent<engine::ParticleSystem>();
    // At rate 40 and lifetime 1.2 the system levels off near 40 x 1.2 = 48 live particles.
    particles->emissionRate = 40.0f;
    particles->lifetime = 1.2f;
    particles->speed = 2.0f;
    particles->size = 0.25f;
    particles->endSize = 0.1f;
    particles->colour = kButter;
    // Alpha falls to 0, so particles fade out as they shrink from 0.25 to 0.1.
    particles->endColour = Color(kCoral.r, kCoral.g, kCoral.b, 0.0f);
    particles->gravity = 1.5f;
    // Runs the emission for a while before the picture; the check after it stops the test early if
    // too few particles are alive for the comparison to mean much.
    frames(40);
    ASSERT_GT(particles->particleCount(), 10);
    const std::string problem = compareWithGolden(renderFrame(), "skinned_particles_light");
    EXPECT_TRUE(problem.empty()) << problem;
}

}  // namespace
