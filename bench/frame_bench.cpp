// Measures the App's per-frame cost for 1,000 objects whose one component does a trivial per-frame
// job, next to a bare loop making the same virtual call on the same components, because the frame
// order's bookkeeping must stay small next to the game's own work (goal: at most 2x the bare loop).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/core/App.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr int kObjectCount = 1000;
constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

// One trivial job per frame. The override is public so that the bare loop can make exactly the
// call the App makes; the class is not final and has external linkage, so the call stays virtual.
class FrameCounter : public engine::Component {
public:
    void onFrame() override { benchmark::DoNotOptimize(++frames_); }
    int64_t frames() const { return frames_; }

private:
    int64_t frames_ = 0;
};

namespace {

// An App holding `count` root objects with one FrameCounter each, past its first frame so that
// every "before its first frame" callback has run.
struct CounterScene {
    explicit CounterScene(engine::App& app, int count) {
        counters.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            counters.push_back(app.createObject("Counter").addComponent<FrameCounter>());
        }
        app.frame(kFrameSeconds);
    }
    int64_t totalFrames() const {
        int64_t total = 0;
        for (const FrameCounter* counter : counters) total += counter->frames();
        return total;
    }
    std::vector<FrameCounter*> counters;
};

void reportCalls(benchmark::State& state, const CounterScene& scene) {
    state.SetItemsProcessed(state.iterations() * kObjectCount);
    state.counters["calls"] = static_cast<double>(scene.totalFrames());
}

// The whole frame at the default 1/60 s: with a fixed step of 1/120 s that is two physics-step
// passes, the per-frame pass and the after-frame pass over the component list.
void BM_AppFrame(benchmark::State& state) {
    engine::App app;
    CounterScene scene(app, kObjectCount);
    for (auto _ : state) app.frame(kFrameSeconds);
    reportCalls(state, scene);
}
BENCHMARK(BM_AppFrame);

// The same frame with no fixed step due, to tell the physics-step passes apart from the rest.
void BM_AppFrameWithoutFixedSteps(benchmark::State& state) {
    engine::App app;
    app.time().setFixedStep(1.0e9);
    CounterScene scene(app, kObjectCount);
    for (auto _ : state) app.frame(kFrameSeconds);
    reportCalls(state, scene);
}
BENCHMARK(BM_AppFrameWithoutFixedSteps);

// The reference: the same virtual call on the same components from a plain vector of pointers.
void BM_BareLoop(benchmark::State& state) {
    engine::App app;
    CounterScene scene(app, kObjectCount);
    for (auto _ : state) {
        for (FrameCounter* counter : scene.counters) counter->onFrame();
        benchmark::ClobberMemory();
    }
    reportCalls(state, scene);
}
BENCHMARK(BM_BareLoop);

// Part of the frame on its own: the UI layer's search for canvases at frame step 1, which looks at
// every component of the App even when there is no canvas at all.
void BM_CanvasSearch(benchmark::State& state) {
    engine::App app;
    CounterScene scene(app, kObjectCount);
    for (auto _ : state) {
        std::vector<engine::Canvas*> canvases = app.ui().canvasesInDrawOrder();
        benchmark::DoNotOptimize(canvases.data());
    }
}
BENCHMARK(BM_CanvasSearch);

}  // namespace
