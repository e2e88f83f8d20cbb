// The same game on every display: the built-in player's recorded strokes of a scar level, a rope
// level and the station, played through the stepping a window and a browser page run (FrameStepper
// feeding HeadlessFrontEnd::step) under a model display clock at 30, 60, 90, 120 and 144 Hz and one
// that jitters between 14 and 22 ms: every stage and count comes at the same step as in the
// recorded run, and the game runs 60 steps a second of the display's time. At 10 Hz the game
// slows down to 40 steps a second, four a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/HeadlessFrontEnd.h"
#include "app/Program.h"
#include "app/autoplay/TargetReader.h"
#include "app/session/SessionReplay.h"
#include "petcare/StationProgress.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/services/ServiceClients.h"
#include "platform/time/FrameStepper.h"
#include "shell/PrefManager.h"
#include "support/ModelDisplay.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::FrameStepper;
using pawmend::testing::ModelDisplay;

constexpr double kStep = 1.0 / 60.0;

// What a play of a recording showed: each change of what the game shows (the stage and the
// targets left, or the station's treatments), with the step it came after.
struct Milestone {
    int64_t step;
    std::string what;
};
struct Played {
    std::vector<Milestone> milestones;
    std::optional<int64_t> completedAt;  // the step after which the level was done
    int64_t steps = 0;
    double displaySeconds = 0.0;  // the display's time the steps took
    int mostStepsInAFrame = 0;
    int64_t pointerSamples = 0;
};

struct Level {
    std::string name;
    std::vector<std::string> recordArguments;
};

// Records the built-in player playing `level` headless (the strokes), once per test program.
std::string recording(const Level& level) {
    static std::map<std::string, std::string> made;
    if (auto found = made.find(level.name); found != made.end()) return found->second;
    static pawmend::testing::TemporaryDirectory recordings;  // removed when the test program ends
    const fs::path folder = recordings.path() / level.name;
    fs::create_directories(folder);
    std::string log = (folder / "strokes.txt").string();
    std::vector<std::string> args = level.recordArguments;
    args.insert(args.end(), {"--seed", "7", "--data-dir", (folder / "data").string(), "--record", log});
    std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out, err;
    EXPECT_EQ(runProgram(views, out, err), 0) << out.str() << err.str();
    made[level.name] = log;
    return log;
}

// Watches the game after every step the way the built-in player reads it.
class Watcher {
public:
    explicit Watcher(HeadlessFrontEnd& game)
        : game_(game), reader_(game.app()), level_(PrefManager::GetCurrentLevel()) {}

    void afterStep(Played& played, int64_t step) {
        played.pointerSamples += static_cast<int64_t>(game_.app().input().pointerSamples().size());
        std::string what;
        bool done = false;
        if (const StationProgress* station = game_.app().findComponent<StationProgress>()) {
            what = station->summary();
            done = station->finished();
        } else {
            const TargetReading reading = reader_.read();
            what = reading.stage + " " + std::to_string(reading.targetsLeft);
            done = PrefManager::GetCurrentLevel() != level_;
        }
        if (what != last_) played.milestones.push_back({step, what});
        last_ = what;
        if (done && !played.completedAt) played.completedAt = step;
    }

private:
    HeadlessFrontEnd& game_;
    TargetReader reader_;
    int level_;
    std::string last_;
};

AppOptions replayOptions(const std::string& log) {
    AppOptions options;
    options.replay = log;
    return options;
}

// The recording replayed step by step, as `--replay` does: the reference.
Played replayed(const std::string& log) {
    engine::CapturingSink quiet;
    HeadlessFrontEnd game(replayOptions(log));
    game.app().log().redirect(quiet);
    EXPECT_TRUE(game.start()) << game.error();
    Watcher watcher(game);
    Played played;
    while (const std::optional<double> seconds = game.replay()->queueNextFrame(game.app())) {
        game.step(*seconds);
        watcher.afterStep(played, played.steps++);
    }
    return played;
}

// The recording's strokes as a player's finger on `display`: each recorded step's input comes in
// the middle of that step's share of real time at 60 steps a second (half a step before it falls
// due), and reaches the stepper once the display's clock has passed it, as a front end sees it
// come. Seeds and the game being shown or hidden are not input: they apply before the step they
// were recorded at.
Played played(const std::string& log, ModelDisplay display, double longestSeconds = 120.0) {
    engine::CapturingSink quiet;
    HeadlessFrontEnd game(replayOptions(log));
    game.app().log().redirect(quiet);
    EXPECT_TRUE(game.start()) << game.error();
    const SessionLog& recorded = game.replay()->log();
    struct Timed {
        double time;
        const SessionLog::Event* event;
    };
    std::vector<Timed> input;
    std::multimap<int64_t, const SessionLog::Event*> byStep;
    int64_t step = 0;
    for (const SessionLog::Frames& run : recorded.frames) {
        for (const SessionLog::Event& event : run.events) {
            const bool timed =
                event.kind == SessionLog::Event::Kind::Pointer || event.kind == SessionLog::Event::Kind::Key;
            if (timed)
                input.push_back({(static_cast<double>(step) - FrameStepper::kLeadSteps - 0.5) * kStep, &event});
            else
                byStep.emplace(step, &event);
        }
        step += run.repeat;
    }
    const int64_t recordedSteps = step;

    FrameStepper stepper(game.app().input());
    Watcher watcher(game);
    Played played;
    size_t next = 0;
    for (double now = display.next(); now < longestSeconds; now = display.next()) {
        for (; next < input.size() && input[next].time <= now; ++next) {
            const SessionLog::Event& event = *input[next].event;
            if (event.kind == SessionLog::Event::Kind::Key)
                stepper.pushKey(input[next].time, event.key, event.down);
            else
                stepper.pushPointer(input[next].time, event.action, event.position, event.pointerId);
        }
        played.mostStepsInAFrame = std::max(played.mostStepsInAFrame, stepper.beginFrame(now));
        while (played.steps < recordedSteps && stepper.nextStep()) {
            for (auto [at, end] = byStep.equal_range(played.steps); at != end; ++at) {
                if (at->second->kind == SessionLog::Event::Kind::Seed)
                    game.app().random().setSeed(at->second->seed);
                else
                    game.app().module<engine::ServiceClients>().gameShownChanged(at->second->down);
            }
            game.step(stepper.stepSeconds());
            watcher.afterStep(played, played.steps++);
        }
        played.displaySeconds = now;
        if (played.steps >= recordedSteps) break;
    }
    return played;
}

std::string describe(const Played& played) {
    std::string text;
    for (const Milestone& m : played.milestones) text += std::to_string(m.step) + ": " + m.what + "\n";
    return text + "completed after step " + (played.completedAt ? std::to_string(*played.completedAt) : "-");
}

double secondsAfter(int64_t step) { return static_cast<double>(step + 1) * kStep; }

// The step each clinic stage began after, or each station treatment was done after.
std::vector<std::pair<std::string, int64_t>> stagesOf(const Played& played) {
    std::vector<std::pair<std::string, int64_t>> stages;
    auto note = [&](const std::string& stage, int64_t step) {
        if (std::none_of(stages.begin(), stages.end(), [&](const auto& s) { return s.first == stage; }))
            stages.emplace_back(stage, step);
    };
    for (const Milestone& m : played.milestones) {
        if (m.what.starts_with("rope ")) {
            note(m.what, m.step);  // each rope cut
            continue;
        }
        if (m.what.find('/') == std::string::npos) {
            note(m.what.substr(0, m.what.find(' ')), m.step);
            continue;
        }
        for (const char* done : {"syringe injected", "foam 12/12", "bugs 6/6", "needles 3/3"}) {
            if (m.what.find(done) != std::string::npos) note(done, m.step);
        }
    }
    return stages;
}

// A line of the table of stage times: the game time at which each stage began (each rope was cut,
// each station treatment done), and when the level was done.
void print(const std::string& what, const Played& played) {
    std::printf("display rate: %s:", what.c_str());
    for (const auto& [stage, step] : stagesOf(played)) std::printf(" %s %.2f,", stage.c_str(), secondsAfter(step));
    std::printf(" completed %.2f s", secondsAfter(played.completedAt.value_or(-1)));
    if (played.displaySeconds > 0.0)
        std::printf("; %.1f steps a second", static_cast<double>(played.steps) / played.displaySeconds);
    std::printf("\n");
}

const std::vector<Level>& levels() {
    static const std::vector<Level> all{
        {"scar", {"--autoplay", "1", "--level", "0"}},
        {"rope", {"--autoplay", "1", "--level", "1"}},
        {"station", {"--autoplay-station"}},
    };
    return all;
}

ModelDisplay displayNamed(const std::string& name) {
    if (name == "jitter") return ModelDisplay::jittered(0.014, 0.022);
    return ModelDisplay::steady(std::stod(name));
}

class DisplayRate : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {};

TEST_P(DisplayRate, TheRecordedStrokesPlayTheSameGame) {
    const std::string& levelName = std::get<0>(GetParam());
    const std::string& displayName = std::get<1>(GetParam());
    const Level& level =
        *std::find_if(levels().begin(), levels().end(), [&](const Level& l) { return l.name == levelName; });
    const std::string log = recording(level);
    const Played reference = replayed(log);
    ASSERT_TRUE(reference.completedAt) << describe(reference);
    if (displayName == "60") print(levelName + " as recorded", reference);

    const Played run = played(log, displayNamed(displayName));
    ASSERT_TRUE(run.completedAt) << describe(run);
    // Every milestone in the same order, at the same step (a step either way allowed).
    ASSERT_EQ(run.milestones.size(), reference.milestones.size()) << describe(run) << "\n--- recorded\n"
                                                                  << describe(reference);
    for (size_t i = 0; i < run.milestones.size(); ++i) {
        SCOPED_TRACE(reference.milestones[i].what);
        EXPECT_EQ(run.milestones[i].what, reference.milestones[i].what);
        EXPECT_NEAR(static_cast<double>(run.milestones[i].step), static_cast<double>(reference.milestones[i].step),
                    1.0);
    }
    EXPECT_NEAR(static_cast<double>(*run.completedAt), static_cast<double>(*reference.completedAt), 1.0);
    EXPECT_EQ(run.pointerSamples, reference.pointerSamples);
    // 60 steps a second of the display's time (a step is due an eighth of a step before each 1/60 s
    // from the first frame; the last frame may stop short of its steps where the recording ends, and
    // the steps' times may have moved by up to half a display frame), never a burst.
    const int64_t due = 1 + static_cast<int64_t>(std::floor(run.displaySeconds / kStep + FrameStepper::kLeadSteps));
    EXPECT_NEAR(static_cast<double>(run.steps), static_cast<double>(due), 2.0);
    EXPECT_LE(run.mostStepsInAFrame, displayName == "30" || displayName == "jitter" ? 2 : 1);

    print(levelName + " at " + displayName + (displayName == "jitter" ? "" : " Hz"), run);
}

INSTANTIATE_TEST_SUITE_P(, DisplayRate,
                         ::testing::Combine(::testing::Values("scar", "rope", "station"),
                                            ::testing::Values("30", "60", "90", "120", "144", "jitter")),
                         [](const auto& param) {
                             return std::get<0>(param.param) + "_at_" + std::get<1>(param.param);
                         });

TEST(SlowDisplay, AtTenFramesASecondTheGameSlowsDownToFortyStepsASecond) {
    const std::string log = recording(levels().front());
    const Played run = played(log, ModelDisplay::steady(10), 10.0);
    EXPECT_EQ(run.mostStepsInAFrame, FrameStepper::kMostStepsPerFrame);
    EXPECT_NEAR(static_cast<double>(run.steps) / run.displaySeconds, 40.0, 0.5);
}

}  // namespace
