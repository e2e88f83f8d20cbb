// Frame time of the GL renderer offscreen (EGL surfaceless; llvmpipe without a GPU) at half the
// phone's resolution: 100 lit meshes and a canvas of labels; at full and half render scale,
// with and without multisampling.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/core/App.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshSource.h"
#include "platform/render/Primitives.h"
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

void BM_OffscreenFrame100Meshes(benchmark::State& state) {
    const float renderScale = static_cast<float>(state.range(0)) / 100.0f;
    const int samples = static_cast<int>(state.range(1));
    std::string problem;
    auto context = engine::gl::OffscreenContext::create(&problem);
    if (!context) {
        state.SkipWithError(("no offscreen GL context: " + problem).c_str());
        return;
    }
    auto renderer = engine::gl::GlRenderer::create(engine::gl::ShaderDialect::Gles30, &problem);
    if (!renderer) {
        state.SkipWithError(problem.c_str());
        return;
    }
    renderer->useOffscreenOutput();
    renderer->setRenderScale(renderScale);
    renderer->setSamples(samples);
    {
        engine::App app;
        app.screen().setDeviceSize(540, 960);
        app.setRenderer(renderer.get());
        engine::SceneObject& cameraObject = app.createObject("Main Camera");
        cameraObject.setTag("MainCamera");
        cameraObject.transform().setPosition({0, 6, -12});
        cameraObject.transform().setEulerAngles({25, 0, 0});
        cameraObject.addComponent<engine::Camera>();
        const Color palette[] = {{0.96f, 0.55f, 0.48f, 1}, {0.99f, 0.85f, 0.45f, 1}, {0.55f, 0.72f, 0.95f, 1},
                                 {0.62f, 0.86f, 0.66f, 1}};
        for (int i = 0; i < 100; ++i) {
            engine::SceneObject& object = app.createObject("Mesh");
            object.transform().setPosition({static_cast<float>(i % 10) - 4.5f, 0.5f, static_cast<float>(i / 10) - 2.0f});
            // 480 triangles each.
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
