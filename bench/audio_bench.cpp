// What sound costs the main thread: queuing a start (what game code pays at each sound), playing a
// step's starts out on OpenAL Soft (its source calls), mixing a step for the sound file, and
// making the game's whole sound set at start-up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/App.h"
#include "shell/GameSounds.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// A sound file nobody keeps.
std::string scratchFile() {
    return (std::filesystem::temp_directory_path() / ("pawmend-audio-bench-" + std::to_string(::getpid()) + ".wav"))
        .string();
}

// The game's clips in an App with nothing else in it.
struct SoundApp {
    explicit SoundApp(bool mixed) {
        addGameSounds(audio.sounds());
        snip = audio.sounds().find("snip");
        if (mixed && !audio.recordTo(file, &problem)) std::fprintf(stderr, "audio_bench: %s\n", problem.c_str());
    }
    ~SoundApp() {
        audio.finish();
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    engine::App app;
    engine::AudioSystem& audio = app.module<engine::AudioSystem>();
    std::string file = scratchFile();
    std::string problem;
    engine::ClipId snip = engine::kNoClip;
};

// One start as game code makes it: the clip, a varied pitch and volume, into the step's queue.
// The queue is played out every 16 starts, outside the timing.
void BM_QueueASoundStart(benchmark::State& state) {
    SoundApp sound(false);
    engine::PlayOptions options;
    int queued = 0;
    for (auto _ : state) {
        options.pitch = sound.audio.vary(0.05f);
        benchmark::DoNotOptimize(sound.audio.play(sound.snip, options));
        if (++queued == 16) {
            state.PauseTiming();
            sound.app.frame(kFrameSeconds);
            queued = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QueueASoundStart);

// A step that plays out `range(0)` starts on OpenAL Soft (the source calls of each: the whole
// main-thread cost of a start beyond its queuing), with no time passing, so nothing is mixed and
// nothing ends: once the voices are full every start also cuts one off, the dearest case.
void BM_PlayOutStartsOnOpenAl(benchmark::State& state) {
    SoundApp sound(true);
    const int starts = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < starts; ++i) sound.audio.play(sound.snip);
        sound.app.frame(0.0);
    }
    state.counters["starts"] = starts;
}
BENCHMARK(BM_PlayOutStartsOnOpenAl)->Arg(0)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

// A 1/60 s step of the sound file: OpenAL Soft mixes its 800 samples with `range(0)` loops
// sounding (on the main thread only with --sound-file; through the speakers OpenAL mixes on its
// own thread).
void BM_MixAStepForTheSoundFile(benchmark::State& state) {
    SoundApp sound(true);
    engine::PlayOptions loop;
    loop.loop = true;
    for (int i = 0; i < state.range(0); ++i) sound.audio.play("hiss", loop);
    sound.app.frame(kFrameSeconds);
    for (auto _ : state) sound.app.frame(kFrameSeconds);
    state.counters["voices"] = static_cast<double>(sound.audio.voices().soundingCount());
}
BENCHMARK(BM_MixAStepForTheSoundFile)->Arg(0)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// The game's whole sound set made from its recipes, as the front ends do at start-up.
void BM_MakeTheSoundSet(benchmark::State& state) {
    for (auto _ : state) {
        engine::SoundBank bank;
        addGameSounds(bank);
        bank.prepare();
        benchmark::DoNotOptimize(bank.samples(0).data());
    }
}
BENCHMARK(BM_MakeTheSoundSet)->Unit(benchmark::kMillisecond);

}  // namespace
