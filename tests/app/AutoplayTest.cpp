// The built-in player: its gesture shapes, how it plays them into the input, its command line, and
// the real game's level loop played through pointer input alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "app/Cli.h"
#include "app/HeadlessFrontEnd.h"
#include "app/Program.h"
#include "app/autoplay/AutoplayRun.h"
#include "app/autoplay/GesturePlanner.h"
#include "app/autoplay/GesturePlayer.h"
#include "app/autoplay/TailorRun.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestScene.h"
#include "rescue/GamemanaVok.h"
#include "shell/BuildIndices.h"
#include "shell/CanvasTovik.h"
#include "shell/PrefManager.h"
#include "shell/UiManager.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::vec2;

constexpr vec2 kHalfPhone{540.0f, 960.0f};  // the clinic's resolution: half the 1080 x 1920 device

TargetReading readingOf(TargetReading::Action action, std::vector<vec2> points, std::string stage = "stage") {
    TargetReading reading;
    reading.action = action;
    reading.points = std::move(points);
    reading.stage = std::move(stage);
    reading.targetsLeft = static_cast<int>(reading.points.size());
    return reading;
}

// Path points (after the press) within `radius` of `point`.
int framesNear(const Gesture& gesture, vec2 point, float radius) {
    return static_cast<int>(std::count_if(gesture.path.begin() + 1, gesture.path.end(),
                                          [&](vec2 p) { return glm::length(p - point) <= radius; }));
}

bool insideScreen(const Gesture& gesture, vec2 screen) {
    return std::all_of(gesture.path.begin(), gesture.path.end(),
                       [&](vec2 p) { return p.x >= 0.0f && p.y >= 0.0f && p.x < screen.x && p.y < screen.y; });
}

TEST(GesturePlanner, EachStrokeGoesWhereItsToolWorks) {
    const GesturePlanner planner(kHalfPhone);
    using Action = TargetReading::Action;

    // The machine passes over every marker, the first move already far enough to be a drag.
    const std::vector<vec2> markers{{100, 200}, {400, 800}, {260, 500}};
    const Gesture rub = planner.plan(readingOf(Action::rub, markers), 0);
    for (vec2 marker : markers) EXPECT_GE(framesNear(rub, marker, 3.0f), 1) << marker.x;
    EXPECT_GE(glm::length(rub.path[1] - rub.path[0]), engine::UiSystem::kDragThreshold);
    EXPECT_FALSE(rub.forOneTarget);

    // The cotton stays on its patch for more drag events than a patch at cutoff 0 needs (34).
    const Gesture wipe = planner.plan(readingOf(Action::wipe, {{270, 480}}), 0);
    EXPECT_GE(framesNear(wipe, {270, 480}, 5.0f), 34);
    EXPECT_GE(glm::length(wipe.path[1] - wipe.path[0]), engine::UiSystem::kDragThreshold);
    EXPECT_TRUE(wipe.forOneTarget);

    // A spike: pressed a few hundred pixels to the side with more room, then held on the spike.
    for (vec2 spike : {vec2{400, 500}, vec2{120, 500}}) {
        const Gesture pull = planner.plan(readingOf(Action::pull, {spike}), 0);
        const float side = pull.path.front().x - spike.x;
        EXPECT_GE(std::abs(side), 200.0f) << spike.x;
        EXPECT_EQ(side<0.0f, spike.x> kHalfPhone.x / 2) << "towards the wider side of " << spike.x;
        EXPECT_FLOAT_EQ(pull.path.front().y, spike.y);
        EXPECT_GE(framesNear(pull, spike, 3.0f), GesturePlanner::kPullFrames);
        EXPECT_TRUE(insideScreen(pull, kHalfPhone));
    }

    // The scissors: the finger stays at each point while the blades glide there.
    const Gesture cut = planner.plan(readingOf(Action::cut, {{100, 100}, {300, 200}}), 0);
    EXPECT_GE(framesNear(cut, {100, 100}, 4.0f), GesturePlanner::kCutFrames);
    EXPECT_GE(framesNear(cut, {300, 200}, 4.0f), GesturePlanner::kCutFrames);

    const Gesture tap = planner.plan(readingOf(Action::tap, {{270, 300}}, "finish"), 0);
    EXPECT_EQ(tap.path, std::vector<vec2>{vec2(270, 300)});
    EXPECT_EQ(tap.stage, "finish");

    EXPECT_TRUE(planner.plan(readingOf(Action::wait, {}), 0).empty());
}

TEST(GesturePlanner, PathsStayOnScreenAndLaterAttemptsTryAroundTheCentre) {
    const GesturePlanner planner(kHalfPhone);
    using Action = TargetReading::Action;
    for (Action action : {Action::rub, Action::wipe, Action::pull, Action::cut, Action::tap}) {
        const Gesture corner = planner.plan(readingOf(action, {{1, 958}}), 3);
        EXPECT_TRUE(insideScreen(corner, kHalfPhone)) << static_cast<int>(action);
    }
    const Gesture first = planner.plan(readingOf(Action::wipe, {{270, 480}}), 0);
    const Gesture again = planner.plan(readingOf(Action::wipe, {{270, 480}}), 1);
    EXPECT_NE(first.path, again.path);
    EXPECT_GE(framesNear(again, {270, 480}, 10.0f), 34);

    // A patch that a whole wipe did not clear: the next wipe goes to the next patch.
    const std::vector<vec2> patches{{100, 300}, {400, 600}};
    EXPECT_GE(framesNear(planner.plan(readingOf(Action::wipe, patches), 0), patches[0], 5.0f), 34);
    EXPECT_GE(framesNear(planner.plan(readingOf(Action::wipe, patches), 1), patches[1], 5.0f), 34);
    EXPECT_GE(framesNear(planner.plan(readingOf(Action::wipe, patches), 2), patches[0], 10.0f), 34);
}

class GesturePlayback : public pawmend::testing::UiScene {
protected:
    GesturePlayback() {
        engine::SceneObject& canvas = makeCanvas("canvas");
        engine::UiElement& full = makeElement("play area", canvas, {540, 960}, {1080, 1920});
        full.fillScreen = true;
        recorder = &listen(full);
        frames(1);
    }

    // Plays the gesture to its end, one frame at a time; the number of frames it took.
    int play(Gesture gesture) {
        finger.start(app.input(), std::move(gesture));
        int count = 0;
        while (finger.busy()) {
            finger.pushFrame(app.input());
            frames(1);
            ++count;
        }
        return count;
    }

    GesturePlayer finger;
    pawmend::testing::PointerRecorder* recorder = nullptr;
};

TEST_F(GesturePlayback, AGestureIsOnePressWithADragEventPerMovedFrame) {
    const Gesture wipe = GesturePlanner(vec2(1080, 1920)).plan(readingOf(TargetReading::Action::wipe, {{540, 900}}), 0);
    EXPECT_EQ(play(wipe), wipe.frames());
    const std::vector<std::string> kinds = recorder->kinds();
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_EQ(kinds.front(), "down");
    EXPECT_EQ(kinds.back(), "up");
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "drag"), static_cast<long>(wipe.path.size() - 1));
    EXPECT_EQ(recorder->calls.back().position, wipe.path.back());
    EXPECT_FALSE(app.input().pointerHeld());
}

TEST_F(GesturePlayback, StartingAnotherGestureLiftsTheFingerFirst) {
    Gesture long_;
    long_.path = {{100, 100}, {120, 100}, {140, 100}, {160, 100}};
    finger.start(app.input(), long_);
    for (int i = 0; i < 2; ++i) {
        finger.pushFrame(app.input());
        frames(1);
    }
    Gesture tap;
    tap.path = {{500, 500}};
    EXPECT_EQ(play(tap), 2);
    EXPECT_EQ(recorder->kinds(), (std::vector<std::string>{"down", "drag", "up", "down", "up"}));
    EXPECT_EQ(recorder->calls[2].position, vec2(120, 100)) << "lifted where it was";
}

TEST_F(GesturePlayback, ATapClicksAButton) {
    engine::SceneObject& panel = makeCanvas("panel", 5);
    engine::UiElement& next = makeElement("next", panel, {540, 400}, {300, 120});
    int clicks = 0;
    next.object().addComponent<engine::Button>()->onClick = [&] { ++clicks; };
    frames(1);
    Gesture tap;
    tap.path = {next.screenRect().centre()};
    play(tap);
    EXPECT_EQ(clicks, 1);
}

CliResult parse(std::vector<std::string_view> args) { return Cli::parse(args); }

TEST(AutoplayCommandLine, AutoplayTakesALevelCountAndAScreenshotFolder) {
    const CliResult good = parse({"--autoplay", "6", "--level", "3", "--screenshot-dir", "shots"});
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.options.autoplay, 6);
    EXPECT_EQ(good.options.level, 3);
    EXPECT_EQ(good.options.screenshotDir, "shots");

    const struct {
        std::vector<std::string_view> args;
        std::string_view error;
    } bad[] = {
        {{"--autoplay", "0"}, "--autoplay needs a number of levels from 1"},
        {{"--autoplay=x"}, "--autoplay needs a number of levels from 1"},
        {{"--autoplay"}, "--autoplay needs a value"},
        {{"--autoplay", "2", "--autoplay", "3"}, "--autoplay is given more than once"},
        {{"--autoplay", "2", "--frames", "10"}, "cannot be used with --frames or --seconds"},
        {{"--seconds", "3", "--autoplay", "2"}, "cannot be used with --frames or --seconds"},
        {{"--screenshot-dir", "shots"}, "--screenshot-dir needs --autoplay"},
    };
    for (const auto& c : bad) {
        const CliResult result = parse(c.args);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
    EXPECT_NE(Cli::helpText().find("--autoplay N"), std::string::npos);
    EXPECT_NE(Cli::helpText().find("--screenshot-dir DIR"), std::string::npos);
}

// The real scenes of the source tree, played headless with saved data in a temporary folder.
class RealGame : public ::testing::Test {
protected:
    std::unique_ptr<HeadlessFrontEnd> start(int level, std::string scene = "", std::optional<uint64_t> seed = {}) {
        AppOptions options;
        options.headless = true;
        options.level = level;
        options.seed = seed;
        options.scene = std::move(scene);
        options.dataDir = (folder / "data").string();
        auto frontEnd = std::make_unique<HeadlessFrontEnd>(options);
        frontEnd->app().log().redirect(logs);
        frontEnd->app().classes().resetClassFields();
        if (!frontEnd->start()) ADD_FAILURE() << frontEnd->error();
        return frontEnd;
    }

    static std::vector<std::string> stageNames(const LevelResult& level) {
        std::vector<std::string> names;
        for (const LevelResult::Stage& stage : level.stages) {
            if (stage.name != "loading") names.push_back(stage.name);
        }
        return names;
    }

    pawmend::testing::TempFolder folder{"autoplay"};
    engine::CapturingSink logs;
};

std::pair<std::string, std::string> labelsOf(const engine::Ref<engine::TextLabel>& current,
                                             const engine::Ref<engine::TextLabel>& next) {
    return {current ? current->text() : "(none)", next ? next->text() : "(none)"};
}

// `--autoplay 6 --level 0`, in process: levels 0 to 5 (scar, rope, decal, twice) through pointer
// input alone, across the scene loads between them. Each level's screen shows its own number and
// the next, every stage comes in order (a scar level after a reload starts with fresh targets), and
// the rope scene's strong gravity stays in force back in the clinic.
TEST_F(RealGame, SixLevelsFromZeroThroughInputAlone) {
    auto game = start(0);
    engine::App& app = game->app();
    std::map<int, std::pair<std::string, std::string>> labels;  // by level, read at its first touch
    std::map<int, engine::vec3> gravity;
    AutoplayRun::Options options;
    options.levels = 6;
    options.observer = [&](const LevelResult& level, const TargetReading& reading) {
        if (!reading.touches() || labels.count(level.level)) return;
        gravity[level.level] = engine::PhysicsWorld::of(app).gravity();
        if (app.scenes().currentBuildIndex() == kRescueBuildIndex) {
            CanvasTovik* screens = CanvasTovik::instance.get();
            labels[level.level] =
                screens ? labelsOf(screens->currentLevelText, screens->nextLevelText) : std::pair{"no", "CanvasTovik"};
        } else {
            UiManager* screens = UiManager::Instance();
            labels[level.level] =
                screens ? labelsOf(screens->currentLevelText, screens->nextLevelText) : std::pair{"no", "UiManager"};
        }
    };
    AutoplayRun run(*game, options);
    std::ostringstream out, err;
    ASSERT_TRUE(run.play(out, err)) << out.str() << err.str();

    const std::vector<LevelResult>& levels = run.results();
    ASSERT_EQ(levels.size(), 6u);
    const std::vector<std::string> scar{"razor", "cotton", "spike", "gauze", "finish"};
    const std::vector<std::string> rope{"rope", "finish"};
    const std::vector<std::string> decal{"decal", "finish"};
    const struct {
        LevelKind kind;
        const std::vector<std::string>& stages;
    } expected[] = {{LevelKind::scar, scar}, {LevelKind::rope, rope}, {LevelKind::decal, decal},
                    {LevelKind::scar, scar}, {LevelKind::rope, rope}, {LevelKind::decal, decal}};
    const engine::vec3 ropeGravity(0.0f, -78.48f, 0.0f);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        EXPECT_EQ(levels[i].level, i);
        EXPECT_EQ(levels[i].kind, expected[i].kind);
        EXPECT_TRUE(levels[i].completed) << levels[i].problem;
        EXPECT_EQ(stageNames(levels[i]), expected[i].stages);
        EXPECT_EQ(labels[i], (std::pair{std::to_string(i + 1), std::to_string(i + 2)}));
        if (i == 0)
            EXPECT_NE(gravity[i], ropeGravity) << "before the first rope level";
        else
            EXPECT_EQ(gravity[i], ropeGravity) << "the rope scene's gravity, also back in the clinic";
    }
    EXPECT_EQ(PrefManager::GetCurrentLevel(), 6);
    EXPECT_EQ(app.scenes().currentBuildIndex(), kClinicBuildIndex);
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u) << (logs.entries.empty() ? "" : logs.entries.back().message);

    // The level number is mixed into each level's draw: the default run meets both animals and
    // every dog, and names them.
    std::set<std::string> animals{levels[1].variant, levels[4].variant};
    EXPECT_EQ(animals, (std::set<std::string>{"turtle", "dolphin"}));
    std::set<std::string> dogs{levels[0].variant, levels[2].variant, levels[3].variant, levels[5].variant};
    EXPECT_EQ(dogs.size(), 4u) << out.str();
    EXPECT_NE(out.str().find("pawmend: level 1: rope (" + levels[1].variant + "), "), std::string::npos) << out.str();
}

// A level draws from the run's seed and its own number only: started on its own it meets what it
// met in the middle of a longer run, and another seed can draw otherwise.
TEST_F(RealGame, ALevelDrawsFromTheSeedAndItsNumberAlone) {
    auto variantOf = [&](int level, uint64_t seed) {
        auto game = start(level, "", seed);
        AutoplayRun run(*game, {});
        std::ostringstream out, err;
        EXPECT_TRUE(run.play(out, err)) << out.str() << err.str();
        return run.results().empty() ? std::string() : run.results().front().variant;
    };
    std::set<std::string> animals;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        const std::string animal = variantOf(1, seed);
        EXPECT_EQ(variantOf(1, seed), animal) << "seed " << seed << " repeats";
        animals.insert(animal);
    }
    EXPECT_EQ(animals, (std::set<std::string>{"turtle", "dolphin"}));
}

// The director draws the turtle or the dolphin; the level loop above may meet only one of them.
TEST_F(RealGame, TheDolphinIsFreedToo) {
    for (uint64_t seed = 1; seed < 64; ++seed) {
        auto game = start(1, "rescue");
        game->app().random().setSeed(seed);
        game->frame();
        if (!GamemanaVok::manager || GamemanaVok::manager->LevelValue != 1) continue;
        AutoplayRun::Options options;
        AutoplayRun run(*game, options);
        std::ostringstream out, err;
        EXPECT_TRUE(run.play(out, err)) << out.str() << err.str();
        EXPECT_EQ(PrefManager::GetCurrentLevel(), 2);
        return;
    }
    FAIL() << "no seed below 64 makes the director pick the dolphin";
}

// A level the player cannot finish in time is reported with the stage it was stuck in.
TEST_F(RealGame, ALevelNotCompletedInTimeSaysWhereItStuck) {
    auto game = start(0);
    AutoplayRun::Options options;
    options.levels = 2;
    options.levelTimeoutSeconds = 1.0;  // the camera is still on its way to the scar view
    AutoplayRun run(*game, options);
    std::ostringstream out, err;
    EXPECT_FALSE(run.play(out, err));
    ASSERT_EQ(run.results().size(), 1u) << "it stops at the first level it cannot complete";
    const LevelResult& level = run.results().front();
    EXPECT_FALSE(level.completed);
    EXPECT_EQ(level.frames, 60);
    EXPECT_NE(level.problem.find("stuck in stage razor, waiting for the camera"), std::string::npos) << level.problem;
    EXPECT_NE(out.str().find("pawmend: level 0: scar (golden dog), NOT completed after 1.00 s simulated (60 frames): "
                             "stuck in stage razor"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("pawmend: autoplay: 0 of 2 levels completed (scar)"), std::string::npos) << out.str();
    EXPECT_EQ(PrefManager::GetCurrentLevel(), 0);
}

// Mended: the last level's button plays it again (the saved level cannot move on), and the run
// counts it done once its finish panel has been left; it waited for a level change before.
TEST_F(RealGame, TheLastLevelIsCompletedByItsFinishPanel) {
    auto game = start(PrefManager::kLastLevel);
    AutoplayRun run(*game, {});
    std::ostringstream out, err;
    ASSERT_TRUE(run.play(out, err)) << out.str() << err.str();
    ASSERT_EQ(run.results().size(), 1u);
    const LevelResult& level = run.results().front();
    EXPECT_EQ(level.level, PrefManager::kLastLevel);
    EXPECT_EQ(stageNames(level), (std::vector<std::string>{"decal", "finish"}));
    EXPECT_LT(level.seconds, 30.0);
    EXPECT_EQ(PrefManager::GetCurrentLevel(), PrefManager::kLastLevel);
    EXPECT_NE(out.str().find("pawmend: autoplay: 1 of 1 levels completed (decal)"), std::string::npos) << out.str();
}

// The command line: one line per level with its stages, a summary, exit code 0, and a picture per
// stage in the screenshot folder; the next run goes on from the saved level.
TEST_F(RealGame, AutoplayFromTheCommandLine) {
    const std::string data = (folder / "cli").string();
    const fs::path shots = folder / "shots";
    const std::string shotsDir = shots.string();
    std::vector<std::string_view> args{"--autoplay", "1",  "--level",          "2",
                                       "--data-dir", data, "--screenshot-dir", shotsDir};
    std::ostringstream out, err;
    EXPECT_EQ(runProgram(args, out, err), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("pawmend: level 2: decal (white dog), "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(" frames (decal from "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("pawmend: autoplay: 1 of 1 levels completed (decal), "), std::string::npos) << out.str();
    for (const char* name : {"level-2-decal-1-decal.png", "level-2-decal-2-finish.png"}) {
        EXPECT_TRUE(fs::exists(shots / name) && fs::file_size(shots / name) > 1000) << name;
    }
    EXPECT_NE(out.str().find("pawmend: 2 screenshots in " + shotsDir), std::string::npos) << out.str();

    std::vector<std::string_view> again{"--autoplay", "1", "--data-dir", data};
    std::ostringstream out2, err2;
    EXPECT_EQ(runProgram(again, out2, err2), 0) << out2.str() << err2.str();
    EXPECT_NE(out2.str().find("pawmend: level 3: scar (brown dog), "), std::string::npos) << "from the saved level:\n"
                                                                                          << out2.str();
    EXPECT_NE(out2.str().find(" frames (razor from "), std::string::npos) << out2.str();
}

// The tailor scene, which no level leads to, played by `--autoplay N --scene tailor`: the finger
// held down until every path is cut, the exact summary line, a picture per stage, exit code 0, and
// the saved level left as it was.
TEST_F(RealGame, TheTailorSceneFromTheCommandLine) {
    const std::string data = (folder / "tailor").string();
    const fs::path shots = folder / "tailor-shots";
    const std::string shotsDir = shots.string();
    std::vector<std::string_view> args{"--autoplay", "1",  "--level",          "4",     "--scene", "tailor",
                                       "--data-dir", data, "--screenshot-dir", shotsDir};
    std::ostringstream out, err;
    EXPECT_EQ(runProgram(args, out, err), 0) << out.str() << err.str();
    const std::regex summary(
        "(^|\\n)pawmend: tailor: 3 of 3 paths cut, finished completely in [0-9]+\\.[0-9]{2} s simulated\\n");
    EXPECT_TRUE(std::regex_search(out.str(), summary)) << out.str();
    for (const char* name : {"tailor-1-cut.png", "tailor-2-finish.png"}) {
        EXPECT_TRUE(fs::exists(shots / name) && fs::file_size(shots / name) > 1000) << name;
    }
    EXPECT_NE(out.str().find("pawmend: 2 screenshots in " + shotsDir), std::string::npos) << out.str();

    // The next run of the levels goes on from the level saved before.
    std::vector<std::string_view> levels{"--autoplay", "1", "--data-dir", data};
    std::ostringstream out2, err2;
    EXPECT_EQ(runProgram(levels, out2, err2), 0) << out2.str() << err2.str();
    EXPECT_NE(out2.str().find("pawmend: level 4: rope ("), std::string::npos) << out2.str();
}

// A screenshot folder that cannot be made (its parent is a file): each run says so once, writes
// no picture, still prints its own line and exits with an error.
TEST_F(RealGame, AScreenshotFolderThatCannotBeMadeFailsTheRunOnce) {
    const fs::path file = folder / "a-file";
    { std::ofstream(file) << "x"; }
    const std::string shotsDir = (file / "shots").string();
    const std::string data = (folder / "data").string();
    struct Case {
        std::vector<std::string_view> args;
        std::string runLine;
    };
    const Case cases[] = {
        {{"--autoplay", "1", "--level", "2"}, "pawmend: level 2: decal (white dog), "},
        {{"--autoplay", "1", "--scene", "tailor"}, "pawmend: tailor: 3 of 3 paths cut, finished completely in "},
        {{"--autoplay-station"}, "pawmend: station: "},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> args = c.args;
        args.insert(args.end(), {"--data-dir", data, "--screenshot-dir", shotsDir});
        std::ostringstream out, err;
        EXPECT_NE(runProgram(args, out, err), 0) << c.runLine << out.str();
        EXPECT_NE(out.str().find(c.runLine), std::string::npos) << out.str();
        EXPECT_EQ(out.str().find(" screenshots in "), std::string::npos) << out.str();
        const std::string line = "pawmend: no screenshot: ";
        const size_t first = err.str().find(line);
        EXPECT_NE(first, std::string::npos) << c.runLine << err.str();
        EXPECT_EQ(err.str().find(line, first + 1), std::string::npos) << "reported once:\n" << err.str();
    }
}

// The run ends where a player would tap the finish panel's way back to the clinic (the first of
// its buttons), not AGAIN, which would start the scene afresh.
TEST_F(RealGame, ATailorRunEndsOnTheFinishPanelsBackButton) {
    auto game = start(0, "tailor");
    TailorRun::Options options;
    TargetReading last;
    options.observer = [&](const TargetReading& reading) { last = reading; };
    TailorRun run(*game, options);
    std::ostringstream out, err;
    ASSERT_TRUE(run.play(out, err)) << out.str() << err.str();
    ASSERT_EQ(last.stage, "finish");
    ASSERT_EQ(last.action, TargetReading::Action::tap);
    engine::SceneObject* back = game->app().findObject("Canvas/FinishPanel/BackButton");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(last.points.front(), back->getComponent<engine::UiElement>()->screenRect().centre());
}

// A tailor run out of time says what it waited for, or that the finger was still cutting, and
// fails; the player held the finger down only once the camera had come to rest.
TEST_F(RealGame, ATailorRunOutOfTimeSaysWhatItWaitedFor) {
    const struct {
        double timeout;
        std::string line;
    } cases[] = {
        {0.5,
         "pawmend: tailor: 0 of 3 paths cut, NOT finished completely after 0.50 s simulated: waiting for the camera to "
         "come to rest\n"},
        {1.5,
         "pawmend: tailor: 0 of 3 paths cut, NOT finished completely after 1.50 s simulated: the finger still held "
         "down on path 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeout);
        auto game = start(0, "tailor");
        TailorRun::Options options;
        options.timeoutSeconds = c.timeout;
        bool heldBeforeRest = false;
        options.observer = [&](const TargetReading& reading) {
            EXPECT_EQ(reading.kind, LevelKind::tailor);
            if (reading.touches() && game->app().time().time() < 0.7) heldBeforeRest = true;
        };
        TailorRun run(*game, options);
        std::ostringstream out, err;
        EXPECT_FALSE(run.play(out, err));
        EXPECT_EQ(out.str(), c.line);
        EXPECT_FALSE(run.result().completed);
        EXPECT_FALSE(heldBeforeRest) << "the camera moves in for 0.7 s";
    }
}

// A recorded tailor run replays to the same summary and ends as recorded.
TEST_F(RealGame, ARecordedTailorRunReplays) {
    const std::string data = (folder / "tailor").string();
    const std::string log = (folder / "tailor.txt").string();
    std::vector<std::string_view> record{"--autoplay", "1", "--scene", "tailor", "--data-dir", data, "--record", log};
    std::ostringstream out, err;
    ASSERT_EQ(runProgram(record, out, err), 0) << out.str() << err.str();
    std::vector<std::string_view> replay{"--replay", log};
    std::ostringstream out2, err2;
    EXPECT_EQ(runProgram(replay, out2, err2), 0) << out2.str() << err2.str();
    const std::string line = out.str().substr(0, out.str().find('\n') + 1);
    ASSERT_TRUE(line.starts_with("pawmend: tailor: 3 of 3 paths cut, finished completely in ")) << out.str();
    EXPECT_NE(out2.str().find(line), std::string::npos) << out2.str();
    EXPECT_NE(out2.str().find("pawmend: replay: ended as recorded: "), std::string::npos) << out2.str();
}

// A station recording replays its own input, not the built-in player: in full to the same line,
// and cut short (a session that stopped early) only as far as its input went.
TEST_F(RealGame, ARecordedStationRunReplaysItsInput) {
    const std::string data = (folder / "station").string();
    const std::string log = (folder / "station.txt").string();
    std::vector<std::string_view> record{"--autoplay", "1", "--scene", "station", "--data-dir", data, "--record", log};
    std::ostringstream out, err;
    ASSERT_EQ(runProgram(record, out, err), 0) << out.str() << err.str();
    const std::string line = out.str().substr(0, out.str().find('\n') + 1);
    ASSERT_TRUE(line.starts_with(
        "pawmend: station: syringe injected, foam 12/12 rinsed, bugs 6/6 off, needles 3/3 out, completed in "))
        << out.str();
    std::vector<std::string_view> replay{"--replay", log};
    std::ostringstream out2, err2;
    EXPECT_EQ(runProgram(replay, out2, err2), 0) << out2.str() << err2.str();
    EXPECT_TRUE(out2.str().starts_with(line)) << out2.str();
    EXPECT_NE(out2.str().find("pawmend: replay: ended as recorded: "), std::string::npos) << out2.str();

    // The first 300 lines' whole frames: the syringe and the first strokes only.
    std::ifstream full(log);
    std::vector<std::string> lines;
    for (std::string text; std::getline(full, text) && lines.size() < 300;) lines.push_back(text);
    while (!lines.empty() && !lines.back().starts_with("frame ") && !lines.back().starts_with("idle "))
        lines.pop_back();
    const std::string cutLog = (folder / "station-cut.txt").string();
    std::ofstream cut(cutLog);
    for (const std::string& text : lines) cut << text << "\n";
    cut.close();
    std::vector<std::string_view> replayCut{"--replay", cutLog};
    std::ostringstream out3, err3;
    runProgram(replayCut, out3, err3);
    EXPECT_TRUE(
        out3.str().starts_with("pawmend: station: syringe injected, foam 0/12 rinsed, bugs 0/6 off, needles 0/3 out, "
                               "NOT completed when the recording ends\n"))
        << out3.str() << err3.str();
}

}  // namespace
