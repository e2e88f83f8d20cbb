// The cost of turning a display's frames into game steps, per drawn frame: FrameStepper's
// bookkeeping (the display's pace, the steps due, handing each step its input), without the steps
// themselves. On displays at 60, 144 and 30 Hz, one whose frames jitter between 14 and 22 ms, and
// at 30 Hz with a finger down (two pointer samples a step, each handed to the game's input).
// Goal: under 2 microseconds a frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "platform/input/Input.h"
#include "platform/time/FrameStepper.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// Runs drawn frames `interval` seconds apart (give or take `jitter`), with `samplesPerStep`
// pointer moves coming in between at an even pace.
void runFrames(benchmark::State& state, double interval, double jitter, int samplesPerStep) {
    engine::Input input;
    engine::FrameStepper stepper(input);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> wobble(-jitter, jitter);
    double now = 0.0;
    double nextSample = 0.0;
    const double sampleEvery = samplesPerStep > 0 ? kStep / samplesPerStep : 0.0;
    if (samplesPerStep > 0) stepper.pushPointer(0.0, engine::PointerAction::Down, engine::vec2(0.0f));
    int64_t steps = 0;
    for (auto _ : state) {
        now += interval + (jitter > 0.0 ? wobble(random) : 0.0);
        for (; samplesPerStep > 0 && nextSample <= now; nextSample += sampleEvery)
            stepper.pushPointer(nextSample, engine::PointerAction::Move, engine::vec2(static_cast<float>(nextSample)));
        stepper.beginFrame(now);
        while (stepper.nextStep()) {
            input.beginFrame();  // the game's step takes the input handed over
            ++steps;
        }
        benchmark::DoNotOptimize(steps);
    }
    state.counters["steps_per_frame"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
    state.counters["dropped"] = static_cast<double>(stepper.stepsDropped());
}

void BM_Display60Hz(benchmark::State& state) { runFrames(state, 1.0 / 60.0, 0.0, 0); }
void BM_Display144Hz(benchmark::State& state) { runFrames(state, 1.0 / 144.0, 0.0, 0); }
void BM_Display30Hz(benchmark::State& state) { runFrames(state, 1.0 / 30.0, 0.0, 0); }
void BM_DisplayJittering14To22Ms(benchmark::State& state) { runFrames(state, 0.018, 0.004, 0); }
void BM_Display30HzWithAFingerDown(benchmark::State& state) { runFrames(state, 1.0 / 30.0, 0.0, 2); }

}  // namespace

BENCHMARK(BM_Display60Hz);
BENCHMARK(BM_Display144Hz);
BENCHMARK(BM_Display30Hz);
BENCHMARK(BM_DisplayJittering14To22Ms);
BENCHMARK(BM_Display30HzWithAFingerDown);
