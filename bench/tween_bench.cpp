// Measures one tween step over 10,000 running position tweens (goal: at most 1 ms per frame in a
// Release build), for world positions of root objects, local positions of children, and as part of
// a whole App frame.
#include <benchmark/benchmark.h>

#include "platform/core/App.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenSystem.h"

namespace {

constexpr int kTweenCount = 10000;
constexpr double kFrameSeconds = 1.0 / 60.0;

// `count` objects, each with one endless position tween that is long enough never to wrap during a
// run, past the frame on which the tweens started.
struct TweenScene {
    TweenScene(engine::App& app, int count, bool local) {
        app.time().setFixedStep(1.0e9);  // no physics-step passes: only the tweens differ between runs
        engine::SceneObject* parent = local ? &app.createObject("Parent") : nullptr;
        for (int i = 0; i < count; ++i) {
            engine::Transform& transform = app.createObject("Tweened", parent).transform();
            const engine::vec3 to(static_cast<float>(i % 100), 1.0f, static_cast<float>(i / 100));
            engine::Tween tween =
                local ? app.tweens().moveLocalTo(transform, to, 1.0e6) : app.tweens().moveTo(transform, to, 1.0e6);
            tween.setLoops(-1, engine::LoopMode::YoYo);
        }
        app.frame(kFrameSeconds);
    }
};

void advanceTweens(benchmark::State& state, bool local) {
    engine::App app;
    TweenScene scene(app, kTweenCount, local);
    for (auto _ : state) app.tweens().advance(kFrameSeconds);
    state.SetItemsProcessed(state.iterations() * kTweenCount);
    state.counters["tweens"] = static_cast<double>(app.tweens().activeCount());
}

void BM_AdvanceWorldPositionTweens(benchmark::State& state) { advanceTweens(state, false); }
void BM_AdvanceLocalPositionTweensOfChildren(benchmark::State& state) { advanceTweens(state, true); }

void BM_FrameWithWorldPositionTweens(benchmark::State& state) {
    engine::App app;
    TweenScene scene(app, kTweenCount, false);
    for (auto _ : state) app.frame(kFrameSeconds);
    state.SetItemsProcessed(state.iterations() * kTweenCount);
}

}  // namespace

BENCHMARK(BM_AdvanceWorldPositionTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdvanceLocalPositionTweensOfChildren)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithWorldPositionTweens)->Unit(benchmark::kMicrosecond);
