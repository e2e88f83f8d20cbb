// What a player would have heard, from --sound-file of real headless plays, analysed from the WAV
// samples against what the game did frame by frame: a snip within one step of each rope cut and
// nowhere else, the clipper's buzz only while the machine moves, a fanfare as each finish panel
// opens, nothing clipped; and the file as long as the simulated time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "app/HeadlessFrontEnd.h"
#include "app/Program.h"
#include "app/autoplay/AutoplayRun.h"
#include "app/autoplay/StationRun.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "rescue/GamemanaVok.h"
#include "rescue/RopeMaterial.h"
#include "support/SoundAnalysis.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using pawmend::testing::readWav;
using pawmend::testing::rms;
using pawmend::testing::toneLevel;
using pawmend::testing::WavSound;

constexpr size_t kStep = 800;       // samples a 1/60 s game step
constexpr int64_t kSnipSteps = 10;  // how long a snip lasts (0.16 s)

// The samples of game step `frame`.
std::span<const float> block(const WavSound& sound, int64_t frame) {
    const size_t at = static_cast<size_t>(frame) * kStep;
    if (frame < 0 || at + kStep > sound.samples.size()) return {};
    return std::span<const float>(sound.samples).subspan(at, kStep);
}

// What the game did in each frame, seen before every frame by the run's observer.
struct Frame {
    std::string stage;
    bool machineMoved = false;  // the clipper moved or turned during this frame
    bool held = false;          // the finger was down during this frame
    int ropesUncut = -1;        // before the frame
    bool panelOpen = false;     // before the frame
};

class SoundFile : public ::testing::Test {
protected:
    // Plays `levels` levels from `level` with the sound written to sound.wav, noting each frame.
    std::vector<Frame> play(int level, int levels) {
        AppOptions options;
        options.headless = true;
        options.level = level;
        options.dataDir = (folder / "data").string();
        options.soundFile = wavPath();
        HeadlessFrontEnd game(options);
        game.app().log().redirect(logs);
        game.app().classes().resetClassFields();
        EXPECT_TRUE(game.start()) << game.error();
        engine::App& app = game.app();
        std::vector<Frame> seen;
        engine::vec3 lastPlace(0.0f);
        engine::quat lastTurn(1.0f, 0.0f, 0.0f, 0.0f);
        AutoplayRun::Options runOptions;
        runOptions.levels = levels;
        runOptions.observer = [&](const LevelResult&, const TargetReading& reading) {
            // The frame before this one moved the machine if it is elsewhere now, or turned.
            engine::SceneObject* machine = app.findObject("Machine");
            const engine::vec3 place = machine ? machine->transform().position() : engine::vec3(0.0f);
            const engine::quat turn = machine ? machine->transform().rotation() : lastTurn;
            if (!seen.empty()) {
                seen.back().machineMoved = machine && (glm::length(place - lastPlace) > 1e-5f ||
                                                       1.0f - std::fabs(glm::dot(turn, lastTurn)) > 1e-7f);
                seen.back().held = app.input().pointerHeld();
            }
            lastPlace = place;
            lastTurn = turn;
            Frame now;
            now.stage = reading.stage;
            engine::SceneObject* panel = app.findObject("Canvas/FinishPanel");
            if (!panel) panel = app.findObject("LevelCanvas/FinishPanel");
            now.panelOpen = panel && panel->activeInHierarchy();
            // Both animals' ropes, shown or not: only a cut makes one that could be cut no longer so.
            if (const GamemanaVok* director = GamemanaVok::manager.get()) {
                now.ropesUncut = 0;
                for (const RopeList* ropes : {&director->TurtleRopes, &director->DolphinRopes}) {
                    for (const engine::Ref<RopeMaterial>& rope : *ropes)
                        now.ropesUncut += rope && rope->Kesilebilir ? 1 : 0;
                }
            }
            EXPECT_EQ(static_cast<int64_t>(seen.size()), game.framesRun());
            seen.push_back(now);
        };
        AutoplayRun run(game, runOptions);
        std::ostringstream out, err;
        EXPECT_TRUE(run.play(out, err)) << out.str() << err.str();
        framesRun = game.framesRun();
        game.app().module<engine::AudioSystem>().finish();
        return seen;
    }
    std::string wavPath() const { return (folder / "sound.wav").string(); }

    pawmend::testing::TemporaryDirectory temporary;
    const std::filesystem::path folder = temporary.path();
    engine::CapturingSink logs;
    int64_t framesRun = 0;
};

// How loud the sound of a step is above 5 kHz: a snip's burst, not a tick's knock or a tone.
double brightness(std::span<const float> samples) {
    engine::synth::Biquad high(engine::synth::Biquad::Kind::HighPass, 5000.0, 0.7);
    std::vector<float> filtered(samples.begin(), samples.end());
    for (float& x : filtered) x = high.process(x);
    return rms(filtered);
}

// Scar, rope and decal from level 0, in one sound file.
TEST_F(SoundFile, ThreeLevelsSoundAsTheyArePlayed) {
    const std::vector<Frame> frames = play(0, 3);
    const WavSound sound = readWav(wavPath());
    ASSERT_EQ(sound.rate, 48000);
    ASSERT_EQ(static_cast<int64_t>(sound.samples.size()), framesRun * static_cast<int64_t>(kStep))
        << "800 samples a step: the file lasts as long as the simulated time";
    ASSERT_GE(frames.size(), static_cast<size_t>(framesRun - 1));

    // Nothing clips: the loudest sample is below full scale.
    EXPECT_LT(sound.largest, 32767);

    // Each rope cut (a rope that could be cut no longer can, during frame F) has a snip in step F:
    // a burst of sound above 5 kHz over the step before. No other step of the rope stage bursts so.
    std::set<int64_t> cuts;
    for (size_t f = 0; f + 1 < frames.size(); ++f) {
        if (frames[f].ropesUncut > 0 && frames[f + 1].ropesUncut >= 0 &&
            frames[f + 1].ropesUncut < frames[f].ropesUncut)
            cuts.insert(static_cast<int64_t>(f));
    }
    EXPECT_GE(cuts.size(), 3u) << "the rope level cuts its ropes";
    for (int64_t f = 1; f + 1 < static_cast<int64_t>(frames.size()); ++f) {
        const Frame& now = frames[static_cast<size_t>(f)];
        if (now.stage != "rope") continue;
        const double before = brightness(block(sound, f - 1));
        const double during = brightness(block(sound, f));
        // What the step adds over the one before (the sounds before it may still ring: the last
        // level's fanfare), as a level of its own.
        const bool burst = std::sqrt(std::max(0.0, during * during - before * before)) > 0.02;
        if (cuts.count(f)) {
            EXPECT_TRUE(burst) << "no snip in the step of the cut in frame " << f << ": " << before << " then "
                               << during;
            continue;
        }
        // The snip's own second click (its blades closing) comes two steps on; nothing else bursts.
        const auto last = cuts.upper_bound(f);
        const bool inASnip = last != cuts.begin() && f - *std::prev(last) <= kSnipSteps;
        EXPECT_TRUE(inASnip || !burst) << "a burst in frame " << f << " without a cut";
    }

    // The clipper hums at 120 Hz only while the machine moves (or within the sound's rest time of
    // its last movement), in the razor and the decal stages; and it does hum while it keeps moving.
    const int rest = static_cast<int>(std::lround(engine::AudioSource::kRestSeconds * 60.0)) + 1;
    int buzzing = 0, movingSteps = 0, movingAndBuzzing = 0;
    for (int64_t f = rest; f < static_cast<int64_t>(frames.size()); ++f) {
        const Frame& now = frames[static_cast<size_t>(f)];
        if (now.stage != "razor" && now.stage != "decal") continue;
        const bool buzz = toneLevel(block(sound, f), 120.0) > 0.02;
        bool movedLately = false;
        for (int64_t back = f; back >= f - rest; --back) movedLately |= frames[static_cast<size_t>(back)].machineMoved;
        if (buzz) {
            ++buzzing;
            EXPECT_TRUE(movedLately) << "a buzz in frame " << f << " with the machine still";
        }
        // Moving under the finger (a stroke's buzz ends as the finger lifts, though the machine
        // may coast on a little).
        if (now.machineMoved && now.held && frames[static_cast<size_t>(f - 1)].machineMoved) {
            ++movingSteps;
            movingAndBuzzing += buzz ? 1 : 0;
        }
    }
    EXPECT_GT(buzzing, 20);
    EXPECT_GE(movingAndBuzzing, movingSteps * 9 / 10) << movingAndBuzzing << " of " << movingSteps;

    // Each finish panel (three) opens with the fanfare's first note, C5, in the step it opened.
    int panels = 0;
    for (size_t f = 1; f < frames.size(); ++f) {
        if (!frames[f].panelOpen || frames[f - 1].panelOpen) continue;
        const int64_t opened = static_cast<int64_t>(f) - 1;
        ++panels;
        EXPECT_LT(toneLevel(block(sound, opened - 1), 523.25), 0.01) << "before the panel, frame " << opened;
        EXPECT_GT(toneLevel(block(sound, opened), 523.25), 0.03) << "as the panel opens, frame " << opened;
    }
    EXPECT_EQ(panels, 3);
}

// The station's treatments make their sounds, below full scale.
TEST_F(SoundFile, TheStationSoundsBelowFullScale) {
    AppOptions options;
    options.headless = true;
    options.scene = "station";
    options.dataDir = (folder / "data").string();
    options.soundFile = wavPath();
    HeadlessFrontEnd game(options);
    game.app().log().redirect(logs);
    ASSERT_TRUE(game.start()) << game.error();
    std::ostringstream out, err;
    StationRun run(game, "");
    ASSERT_TRUE(run.play(out, err)) << out.str() << err.str();
    game.app().module<engine::AudioSystem>().finish();
    const WavSound sound = readWav(wavPath());
    EXPECT_EQ(static_cast<int64_t>(sound.samples.size()), game.framesRun() * static_cast<int64_t>(kStep));
    EXPECT_LT(sound.largest, 32767);
    EXPECT_GT(rms(sound.samples), 0.005) << "it is not silent";
}

// `--seconds 20 --sound-file` writes 20 s of sound at once; --mute writes them silent.
TEST_F(SoundFile, TwentySimulatedSecondsWriteTwentySecondsOfSound) {
    for (bool mute : {false, true}) {
        SCOPED_TRACE(mute ? "muted" : "with sound");
        std::vector<std::string> words{"pawmend",      "--headless", "--seconds",
                                       "20",           "--data-dir", (folder / "data").string(),
                                       "--sound-file", wavPath()};
        if (mute) words.push_back("--mute");
        std::vector<std::string_view> args(words.begin() + 1, words.end());
        std::ostringstream out, err;
        ASSERT_EQ(runProgram(args, out, err), 0) << err.str();
        const WavSound sound = readWav(wavPath());
        EXPECT_EQ(sound.samples.size(), 20u * 48000u);
        if (mute)
            EXPECT_EQ(sound.largest, 0);
        else
            EXPECT_GT(sound.largest, 1000) << "the stage chime";
    }
    // A sound file that cannot be written ends the run at once, in one line: a folder that is not
    // there, or a named pipe, which a plain open would wait on for a reader for ever.
    const std::string pipe = (folder / "pipe.wav").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {std::string("/nonexistent/x.wav"), pipe}) {
        std::vector<std::string_view> bad{"--headless", "--frames", "1", "--sound-file", path};
        std::ostringstream out, err;
        EXPECT_EQ(runProgram(bad, out, err), 2);
        EXPECT_NE(err.str().find("pawmend: cannot write the sound file " + path + ": "), std::string::npos)
            << err.str();
    }
}

}  // namespace
