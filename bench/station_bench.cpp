// Measures frames of the real station scene played headless (no rendering): soaping, with a
// bubble effect spawned on every frame the sponge meets the cat and rinse bursts, and tapping
// fleas in the tapping view. Each reports the frame time's p50, p99 and maximum.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "FrameTimes.h"
#include "app/HeadlessFrontEnd.h"
#include "petcare/Bugs.h"
#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/SoapFoam.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class Station {
public:
    Station() {
        static std::atomic<int> counter{0};
        folder_ = fs::temp_directory_path() /
                  ("pawmend-station-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        AppOptions options;
        options.headless = true;
        options.scene = "station";
        options.dataDir = folder_.string();
        frontEnd_ = std::make_unique<HeadlessFrontEnd>(options);
        // The station's own error-level diagnostics ("MOVEMENT COMPLETED" and the rinse vector on
        // every rinsing frame) would flood the report; they are counted, not printed.
        frontEnd_->app().log().redirect(silent_);
        frontEnd_->app().classes().resetClassFields();
        if (!frontEnd_->start()) throw std::runtime_error(frontEnd_->error());
        frontEnd_->frame();
    }
    ~Station() {
        frontEnd_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    engine::App& app() { return frontEnd_->app(); }
    InputManager& hub() { return *app().findComponent<InputManager>(); }
    GameManager& registry() { return *app().findComponent<GameManager>(); }
    engine::vec2 screenOf(engine::vec3 world) {
        return engine::vec2(engine::Camera::main(app())->worldToScreenPoint(world, app().screen()));
    }
    // One frame, timed in microseconds.
    double frame() {
        const Clock::time_point start = Clock::now();
        frontEnd_->frame();
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frontEnd_->frame();
    }

private:
    class Silent final : public engine::LogSink {
    public:
        void write(engine::LogLevel, std::string_view) override { ++lines; }
        long lines = 0;
    };
    fs::path folder_;
    Silent silent_;
    std::unique_ptr<HeadlessFrontEnd> frontEnd_;
};

// Ten seconds of soaping: the finger goes from spot to spot and stays down, so a bubble effect is
// spawned on every frame (each ends itself); then rinsing with its bursts.
void BM_SoapingWithSpawnedEffects(benchmark::State& state) {
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        Station station;
        station.hub().stateMachine->ChangeState(*station.hub().bubbling);
        station.frames(30);
        std::vector<SoapFoam*> spots;
        for (const auto& spot : station.registry().bubbleList) spots.push_back(spot.get());
        station.app().input().pushPointer(engine::PointerAction::Down,
                                          station.screenOf(spots[0]->transform().position()) + engine::vec2(0, 40));
        station.frames(1);
        state.ResumeTiming();
        for (int i = 0; i < 600; ++i) {
            SoapFoam* spot = spots[static_cast<size_t>(i / 50) % spots.size()];
            station.app().input().pushPointer(engine::PointerAction::Move,
                                              station.screenOf(spot->transform().position()) + engine::vec2(i % 2, 0));
            micros.push_back(station.frame());
        }
        station.app().input().pushPointer(engine::PointerAction::Up,
                                          station.screenOf(spots[0]->transform().position()));
        station.frames(1);
        station.hub().stateMachine->ChangeState(*station.hub().watering);
        station.app().input().pushPointer(engine::PointerAction::Down,
                                          station.screenOf(spots[0]->transform().position()) + engine::vec2(0, 40));
        station.frames(1);
        for (int i = 0; i < 300; ++i) {
            SoapFoam* spot = spots[static_cast<size_t>(i / 25) % spots.size()];
            station.app().input().pushPointer(engine::PointerAction::Move,
                                              station.screenOf(spot->transform().position()) + engine::vec2(i % 2, 0));
            micros.push_back(station.frame());
        }
    }
    reportFrames(state, micros);
}
BENCHMARK(BM_SoapingWithSpawnedEffects)->Unit(benchmark::kMillisecond)->Iterations(3);

// Tapping fleas in the tapping view: a press per flea, held for a few frames, then physics takes it.
void BM_TappingFleas(benchmark::State& state) {
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        Station station;
        station.hub().stateMachine->ChangeState(*station.hub().parasitic);
        station.frames(30);
        std::vector<Bugs*> bugs = station.registry().currentPet->getComponentsInChildren<Bugs>();
        state.ResumeTiming();
        for (int round = 0; round < 4; ++round) {
            for (Bugs* bug : bugs) {
                const engine::vec2 at = station.screenOf(bug->transform().position());
                station.app().input().pushPointer(engine::PointerAction::Down, at);
                for (int i = 0; i < 4; ++i) micros.push_back(station.frame());
                station.app().input().pushPointer(engine::PointerAction::Up, at);
                for (int i = 0; i < 8; ++i) micros.push_back(station.frame());
            }
        }
    }
    reportFrames(state, micros);
}
BENCHMARK(BM_TappingFleas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
