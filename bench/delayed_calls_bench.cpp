// Measures the frame cost of 1,000 pending delayed calls: when none is due (the common case, which
// should cost next to nothing) and when all come due at once and each reschedules itself by name,
// the polling pattern game code uses to check a condition again and again.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/core/App.h"
#include "platform/time/DelayedCalls.h"
#include "platform/time/Time.h"

namespace {

constexpr int kCallCount = 1000;
constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

// Polls by name: each call counts itself and asks for the next one `delay` seconds later.
class Poller : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Poller>& info) { info.operation("Poll", &Poller::Poll); }
    void Poll() {
        benchmark::DoNotOptimize(++polls);
        callLater("Poll", delay);
    }
    double delay = 0.0;
    int64_t polls = 0;
};

namespace {

// An App with `count` root objects carrying one Poller each, past its first frame. With
// `firstDelay` >= 0 each Poller has one call pending that long from now.
struct PollerScene {
    PollerScene(engine::App& app, int count, double firstDelay, double delay) {
        app.time().setFixedStep(1.0e9);  // no physics-step passes: only the calls differ between runs
        for (int i = 0; i < count; ++i) {
            Poller* poller = app.createObject("Poller").addComponent<Poller>();
            poller->delay = delay;
            if (firstDelay >= 0.0) poller->callLater("Poll", firstDelay);
            pollers.push_back(poller);
        }
        app.frame(kFrameSeconds);
    }
    int64_t totalPolls() const {
        int64_t total = 0;
        for (const Poller* poller : pollers) total += poller->polls;
        return total;
    }
    std::vector<Poller*> pollers;
};

void runFrames(benchmark::State& state, engine::App& app, const PollerScene& scene) {
    for (auto _ : state) app.frame(kFrameSeconds);
    state.counters["pending"] = static_cast<double>(app.delayedCalls().size());
    state.counters["polls"] = static_cast<double>(scene.totalPolls());
}

// The reference: the same 1,000 components and no pending call.
void BM_FrameWithoutCalls(benchmark::State& state) {
    engine::App app;
    PollerScene scene(app, kCallCount, -1.0, 0.0);
    runFrames(state, app, scene);
}
BENCHMARK(BM_FrameWithoutCalls);

// 1,000 calls pending, none due within any run (a fast frame runs millions of times).
void BM_FrameWithNoCallDue(benchmark::State& state) {
    engine::App app;
    PollerScene scene(app, kCallCount, 1.0e9, 0.0);
    runFrames(state, app, scene);
}
BENCHMARK(BM_FrameWithNoCallDue);

// All 1,000 due every frame, each rescheduling itself one frame later.
void BM_FrameWithAllCallsDue(benchmark::State& state) {
    engine::App app;
    PollerScene scene(app, kCallCount, 0.0, kFrameSeconds);
    runFrames(state, app, scene);
    state.SetItemsProcessed(state.iterations() * kCallCount);
}
BENCHMARK(BM_FrameWithAllCallsDue);

// The same with a zero delay: a call made while calls fire waits for the next frame, so each is
// popped a second time in the same pass and put back.
void BM_FrameWithAllCallsDueZeroDelay(benchmark::State& state) {
    engine::App app;
    PollerScene scene(app, kCallCount, 0.0, 0.0);
    runFrames(state, app, scene);
    state.SetItemsProcessed(state.iterations() * kCallCount);
}
BENCHMARK(BM_FrameWithAllCallsDueZeroDelay);

}  // namespace
