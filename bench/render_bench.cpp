// Frame time of the GL renderer offscreen (EGL surfaceless; llvmpipe without a GPU) at half the
// phone's resolution: 100 lit meshes and a canvas of labels; at full and half render scale,
// with and without multisampling. And the same frame with a lens: a second camera drawing into a
// render target that a disc on the screen shows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/core/App.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshSource.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiElement.h"

namespace {

using engine::Color;
using engine::vec3;

class ShownMesh : public engine::Component, public engine::MeshSource {
public:
    static void Describe(engine::ClassInfo<ShownMesh>&) {}
    engine::MeshPtr mesh;
    engine::MeshPtr sourceMesh() const override { return mesh; }
};

// The engine's UV sphere in one vertex colour.
engine::MeshPtr sphere(float radius, Color colour, int segments, int rings) {
    auto mesh = std::make_shared<engine::Mesh>(engine::primitives::sphere(radius, segments, rings));
    mesh->colours.assign(mesh->vertexCount(), colour);
    return mesh;
}

// The renderer on a surfaceless context, or nullptr after skipping the benchmark.
std::unique_ptr<engine::gl::GlRenderer> offscreenRenderer(benchmark::State& state,
                                                          std::unique_ptr<engine::gl::OffscreenContext>& context) {
    std::string problem;
    context = engine::gl::OffscreenContext::create(&problem);
    if (!context) {
        state.SkipWithError(("no offscreen GL context: " + problem).c_str());
        return nullptr;
    }
    auto renderer = engine::gl::GlRenderer::create(engine::gl::ShaderDialect::Gles30, &problem);
    if (!renderer) state.SkipWithError(problem.c_str());
    return renderer;
}

// The frame's scene: a main camera over 100 lit spheres in a 10 x 10 grid (480 triangles each)
// and four labels, on a 540 x 960 screen.
void build100Meshes(engine::App& app) {
    app.screen().setDeviceSize(540, 960);
    engine::SceneObject& cameraObject = app.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0, 6, -12});
    cameraObject.transform().setEulerAngles({25, 0, 0});
    cameraObject.addComponent<engine::Camera>();
    const Color palette[] = {
        {0.96f, 0.55f, 0.48f, 1}, {0.99f, 0.85f, 0.45f, 1}, {0.55f, 0.72f, 0.95f, 1}, {0.62f, 0.86f, 0.66f, 1}};
    for (int i = 0; i < 100; ++i) {
        engine::SceneObject& object = app.createObject("Mesh");
        object.transform().setPosition({static_cast<float>(i % 10) - 4.5f, 0.5f, static_cast<float>(i / 10) - 2.0f});
        object.addComponent<ShownMesh>()->mesh = sphere(0.45f, palette[i % 4], 20, 12);
    }
    engine::SceneObject& canvas = app.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& label = app.createObject("Label", &canvas);
        label.transform().setLocalPosition({540, 1700.0f - 150.0f * static_cast<float>(i), 0});
        label.addComponent<engine::UiElement>()->size = {900, 120};
        auto* text = label.addComponent<engine::TextLabel>();
        text->setText("Level " + std::to_string(i + 1) + ": 100 meshes");
        text->colour = Color(0.25f, 0.2f, 0.3f, 1);
    }
}

void BM_OffscreenFrame100Meshes(benchmark::State& state) {
    const float renderScale = static_cast<float>(state.range(0)) / 100.0f;
    const int samples = static_cast<int>(state.range(1));
    std::unique_ptr<engine::gl::OffscreenContext> context;
    auto renderer = offscreenRenderer(state, context);
    if (!renderer) return;
    renderer->useOffscreenOutput();
    renderer->setRenderScale(renderScale);
    renderer->setSamples(samples);
    {
        engine::App app;
        app.setRenderer(renderer.get());
        build100Meshes(app);
        for (auto _ : state) {
            app.frame(1.0 / 60.0);
            renderer->waitUntilDrawn();
        }
        state.counters["draw_calls"] = renderer->lastFrameStats().drawCalls;
        app.setRenderer(nullptr);
    }
}
// Arguments: render scale in percent, multisamples.
BENCHMARK(BM_OffscreenFrame100Meshes)
    ->Args({100, 4})
    ->Args({50, 4})
    ->Args({100, 1})
    ->ArgNames({"scale", "samples"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

namespace {

constexpr int kLensLayer = 9;

// The 100-mesh frame with a lens: a disc in front of the main camera (on a layer of its own, which
// the glass camera does not see) showing a `side` x `side` render target that a second camera
// draws every frame. What the glass camera sees: 0, nothing of the scene (the target's own cost:
// its clear, multisample resolve and the disc sampling it); 1, the 100 meshes too (a lens over
// the whole scene). Side 0: the same disc in a plain colour, with neither the target nor its
// camera, so the differences are what the target costs.
void BM_OffscreenFrameWithALens(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const bool seesScene = state.range(1) != 0;
    const int samples = static_cast<int>(state.range(2));
    std::unique_ptr<engine::gl::OffscreenContext> context;
    auto renderer = offscreenRenderer(state, context);
    if (!renderer) return;
    renderer->useOffscreenOutput();
    renderer->setSamples(samples);
    {
        engine::App app;
        app.setRenderer(renderer.get());
        build100Meshes(app);
        auto& assets = app.module<engine::RenderAssets>();
        auto material = std::make_shared<engine::Material>("lens");
        material->setUnlit(true);
        if (side > 0) {
            assets.addTexture("glassView", engine::Texture::renderTarget("glassView", side, side));
            material->setTexture("glassView");
            engine::SceneObject& glassCamera = app.createObject("Glass Camera");
            glassCamera.transform().setPosition({0, 4, 2});
            glassCamera.transform().setEulerAngles({90, 0, 0});
            auto* camera = glassCamera.addComponent<engine::Camera>();
            camera->targetTexture = "glassView";
            camera->fieldOfView = 35.0f;
            camera->cullingMask = seesScene ? ~(1 << kLensLayer) : 0;
        }
        engine::SceneObject& lens = app.createObject("Lens");
        lens.setLayer(kLensLayer);
        lens.transform().setPosition({0, 4.5f, -7});
        lens.transform().setEulerAngles({25, 0, 0});
        lens.transform().setLocalScale(vec3(3.0f));
        auto* shown = lens.addComponent<engine::MeshRenderer>();
        shown->setMesh(assets.mesh("disc"));
        shown->setSharedMaterial(material);
        for (auto _ : state) {
            app.frame(1.0 / 60.0);
            renderer->waitUntilDrawn();
        }
        state.counters["draw_calls"] = renderer->lastFrameStats().drawCalls;
        state.counters["targets"] = renderer->lastFrameStats().targetsDrawn;
        app.setRenderer(nullptr);
    }
}
// Arguments: the target's side in pixels (0: no lens), whether the glass camera sees the meshes,
// multisamples.
BENCHMARK(BM_OffscreenFrameWithALens)
    ->Args({0, 0, 4})
    ->Args({256, 0, 4})
    ->Args({256, 1, 4})
    ->Args({0, 0, 1})
    ->Args({256, 0, 1})
    ->Args({256, 1, 1})
    ->ArgNames({"side", "sees_scene", "samples"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
