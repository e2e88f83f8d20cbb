// Measures the real game played headless (no rendering) by the built-in player, on the scenes of
// the source tree: one whole scar level, the cost of a frame while a finger strokes, re-baking the
// scar dog's body collider, a frame of the rope scene while every rope's segments fall, the
// six-level run (scar, rope, decal twice) with its scene loads, and a frame of the tailor scene
// while its cloth falls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "FrameTimes.h"
#include "app/HeadlessFrontEnd.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/AutoplayRun.h"
#include "clinic/MoveObjectOnGround.h"
#include "clinic/OptimizeSkinnedMesh.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "rescue/GamemanaVok.h"
#include "rescue/MakasPAthFollowMech.h"
#include "shell/PrefManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A started headless game at `level`, its saved data in a temporary folder removed afterwards,
// with the class-level fields as a fresh process has them.
class Game {
public:
    explicit Game(int level, std::string scene = "") {
        static std::atomic<int> counter{0};
        folder_ = fs::temp_directory_path() /
                  ("pawmend-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        AppOptions options;
        options.headless = true;
        options.level = level;
        options.scene = std::move(scene);
        options.dataDir = folder_.string();
        frontEnd_ = std::make_unique<HeadlessFrontEnd>(options);
        frontEnd_->app().log().setMinimumLevel(engine::LogLevel::Warning);
        frontEnd_->app().classes().resetClassFields();  // as in a fresh process
        if (!frontEnd_->start()) throw std::runtime_error(frontEnd_->error());
    }
    ~Game() {
        frontEnd_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    HeadlessFrontEnd& frontEnd() { return *frontEnd_; }
    engine::App& app() { return frontEnd_->app(); }

private:
    fs::path folder_;
    std::unique_ptr<HeadlessFrontEnd> frontEnd_;
};

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void requireCompleted(benchmark::State& state, const AutoplayRun& run) {
    for (const LevelResult& level : run.results()) {
        if (!level.completed) state.SkipWithError(("level not completed: " + AutoplayRun::describe(level)).c_str());
    }
}

// One whole scar level, from the clinic's first frame to the finish panel's button, scene load
// excluded.
void BM_ScarLevel(benchmark::State& state) {
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Game game(0);
        AutoplayRun::Options options;
        options.levels = 1;
        AutoplayRun run(game.frontEnd(), options);
        std::ostringstream quiet;
        state.ResumeTiming();
        run.play(quiet, quiet);
        state.PauseTiming();
        requireCompleted(state, run);
        simulated = run.results().front().seconds;
        state.ResumeTiming();
    }
    state.counters["simulated_s"] = simulated;
}
BENCHMARK(BM_ScarLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

// The game's frames of a scar level in which the finger is down; the player's own look at the
// game before each of those frames is reported apart (player_p50_us, player_p99_us).
void BM_StrokeFrame(benchmark::State& state) {
    std::vector<double> frameMicros;
    std::vector<double> playerMicros;
    for (auto _ : state) {
        Game game(0);
        AutoPlayer player(game.app());
        for (int frame = 0; frame < 60 * 60 && PrefManager::GetCurrentLevel() == 0; ++frame) {
            const Clock::time_point begin = Clock::now();
            player.beforeFrame();
            const Clock::time_point played = Clock::now();
            game.frontEnd().frame();
            const Clock::time_point end = Clock::now();
            if (game.app().input().pointerHeld()) {
                frameMicros.push_back(microseconds(end - played));
                playerMicros.push_back(microseconds(played - begin));
            }
        }
    }
    reportFrames(state, frameMicros);
    state.counters["player_p50_us"] = percentile(playerMicros, 50.0);
    state.counters["player_p99_us"] = percentile(playerMicros, 99.0);
}
BENCHMARK(BM_StrokeFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// Re-baking the scar dog's body (its injured pose) into the mesh collider, with the collider's
// rebuild in the physics world that the next ray cast would otherwise pay for.
void BM_UpdateCollider(benchmark::State& state) {
    Game game(0);
    for (int i = 0; i < 90; ++i) game.frontEnd().frame();  // the dog shown, the razor stage begun
    MoveObjectOnGround* controller = MoveObjectOnGround::Instance();
    engine::SceneObject* dog = controller ? controller->currentCharacter.get() : nullptr;
    engine::Transform* body = dog ? dog->transform().child(0) : nullptr;
    OptimizeSkinnedMesh* collider = body ? body->object().getComponent<OptimizeSkinnedMesh>() : nullptr;
    if (!collider) {
        state.SkipWithError("no OptimizeSkinnedMesh on the current scar dog's child 0");
        return;
    }
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(game.app());
    for (auto _ : state) {
        collider->UpdateCollider();
        physics.syncTransforms();
    }
    if (collider->meshRenderer && collider->meshRenderer->mesh())
        state.counters["vertices"] = static_cast<double>(collider->meshRenderer->mesh()->positions.size());
}
BENCHMARK(BM_UpdateCollider)->Unit(benchmark::kMicrosecond);

// Frames of the rope scene once the player has cut every rope of the animal: all their segments
// are free bodies falling under the scene's strong gravity.
void BM_RopeFallingFrame(benchmark::State& state) {
    std::vector<double> frameMicros;
    for (auto _ : state) {
        Game game(1);
        AutoPlayer player(game.app());
        bool allCut = false;
        for (int frame = 0; frame < 60 * 60 && !allCut; ++frame) {
            const TargetReading& reading = player.beforeFrame();
            allCut = GamemanaVok::manager && reading.stage == "rope" && reading.targetsLeft == 0;
            game.frontEnd().frame();
        }
        if (!allCut) {
            state.SkipWithError("the player did not cut every rope within a minute");
            return;
        }
        for (int frame = 0; frame < 90; ++frame) {
            const Clock::time_point begin = Clock::now();
            game.frontEnd().frame();
            frameMicros.push_back(microseconds(Clock::now() - begin));
        }
    }
    reportFrames(state, frameMicros);
}
BENCHMARK(BM_RopeFallingFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// `--autoplay 6 --level 0` without the printing: scar, rope, decal, scar, rope, decal, scene
// loads included; rope_share is the rope levels' part of the wall time.
void BM_SixLevels(benchmark::State& state) {
    double simulated = 0.0;
    double ropeMicros = 0.0;   // wall time of the frames played in rope levels
    double otherMicros = 0.0;  // and of all the others, scene loads and the player's reading included
    for (auto _ : state) {
        Game game(0);
        AutoplayRun::Options options;
        options.levels = 6;
        // The wall time from one frame to the next goes to the level being played.
        Clock::time_point last = Clock::now();
        LevelKind lastKind = LevelKind::unknown;
        options.observer = [&](const LevelResult& level, const TargetReading&) {
            const Clock::time_point now = Clock::now();
            (lastKind == LevelKind::rope ? ropeMicros : otherMicros) += microseconds(now - last);
            last = now;
            lastKind = level.kind;
        };
        AutoplayRun run(game.frontEnd(), options);
        std::ostringstream quiet;
        run.play(quiet, quiet);
        (lastKind == LevelKind::rope ? ropeMicros : otherMicros) += microseconds(Clock::now() - last);
        requireCompleted(state, run);
        simulated = 0.0;
        for (const LevelResult& level : run.results()) simulated += level.seconds;
    }
    state.counters["simulated_s"] = simulated;
    state.counters["rope_share"] = ropeMicros / std::max(ropeMicros + otherMicros, 1.0);
}
BENCHMARK(BM_SixLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

// Frames of the tailor scene while its cloth falls, the built-in player's finger held down on the
// shirt: from the fabric scissors' first cut into the banner (its lower half tears off and falls,
// its upper half swings on the stiff springs) until the lowest row lies on the floor, while the
// towel hangs open, the freed tags swing and the cut pieces of the shirt drop away.
// cloth_falling_frames is how many frames that took; whole_run_p99_us covers every frame from the
// first to the end of the cutting.
void BM_TailorClothFallingFrame(benchmark::State& state) {
    std::vector<double> frameMicros;
    std::vector<double> runMicros;
    for (auto _ : state) {
        Game game(0, "tailor");
        AutoPlayer player(game.app());
        auto piece = [&](const char* path) { return game.app().findObject(path); };
        bool cutBegun = false;
        bool landed = false;
        for (int frame = 0; frame < 60 * 30 && !landed; ++frame) {
            player.beforeFrame();
            const Clock::time_point begin = Clock::now();
            game.frontEnd().frame();
            const double micros = microseconds(Clock::now() - begin);
            runMicros.push_back(micros);
            if (!cutBegun) cutBegun = piece("Rail/Banner/Column0/Orta") == nullptr;
            if (!cutBegun) continue;
            frameMicros.push_back(micros);
            landed = true;
            for (int column = 0; column < 6; ++column) {
                const std::string path =
                    "Rail/Banner/Column" + std::to_string(column) + "/P6_" + std::to_string(column);
                const engine::SceneObject* bottom = piece(path.c_str());
                if (bottom && bottom->transform().position().y > -2.0f) landed = false;
            }
        }
        if (!landed) {
            state.SkipWithError("the banner's lower half did not reach the floor within 30 s");
            return;
        }
    }
    reportFrames(state, frameMicros);
    state.counters["cloth_falling_frames"] =
        static_cast<double>(frameMicros.size()) / static_cast<double>(state.iterations());
    state.counters["whole_run_p99_us"] = percentile(runMicros, 99.0);
}
BENCHMARK(BM_TailorClothFallingFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
