/*
 * Starts the game without a window and checks what it simulates, saves, logs and reports. The
 * fixture tests build options, pass them to make(), call start() and only then advance the game,
 * with frame() by hand or with run(). They share a temporary folder for saved data and scene
 * files, and a sink that collects the log. The Program tests go one layer up: they call runProgram
 * with command line arguments and check its exit code and both output streams.
 */
#include "app/HeadlessFrontEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/Cli.h"
#include "app/Program.h"
#include "app/demo/Blinker.h"
#include "app/demo/TickCounter.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/FileStore.h"
#include "platform/ui/TextLabel.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder for saved data and scene files, and front ends whose log is captured.
class FrontEndFixture : public ::testing::Test {
protected:
    AppOptions demoOptions() const {
        AppOptions options;
        options.headless = true;
        options.scene = "demo";
        options.dataDir = (folder / "data").string();
        return options;
    }

    // Starts a front end with its log captured; the caller checks start()'s result.
    std::unique_ptr<HeadlessFrontEnd> make(const AppOptions& options) {
        auto frontEnd = std::make_unique<HeadlessFrontEnd>(options);
        // Redirected before the caller runs start(), so messages from loading the scene are
        // captured along with those from the frames.
        frontEnd->app().log().redirect(logs);
        return frontEnd;
    }

    std::string write(const std::string& name, std::string_view text) const {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    pawmend::testing::TempFolder folder{"app"};
    // Handed to each front end's log by reference, so it must outlive them. The front ends are
    // locals of the test bodies and are gone before the fixture's members are destroyed.
    engine::CapturingSink logs;
};

TEST_F(FrontEndFixture, RunsTheDemoSceneFrameByFrame) {
    AppOptions options = demoOptions();
    options.frames = 120;
    auto frontEnd = make(options);
    ASSERT_TRUE(frontEnd->start()) << frontEnd->error();
    engine::App& app = frontEnd->app();
    engine::SceneObject* turntable = app.findObject("Turntable");
    engine::SceneObject* ball = app.findObject("Turntable/Ball");
    engine::SceneObject* lamp = app.findObject("Beacon/Lamp");
    // Stops the test here if a path is missing, because the loop dereferences these pointers.
    ASSERT_TRUE(turntable && ball && lamp);

    // Two seconds, frame by frame: the ball rises from 0.5 to 1.0, comes back down (yo-yo) and
    // never leaves that range.
    float lowest = 10.0f, highest = -10.0f, lowestAfterTop = 10.0f;
    bool lampWentOff = false;
    for (int i = 0; i < 120; ++i) {
        frontEnd->frame();
        const float y = ball->transform().localPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        // The ball starts at 0.5, so the overall lowest value cannot show that it came back. This
        // minimum is taken only once the top is reached; if that never happens it stays at 10 and
        // the check below fails.
        if (highest > 0.999f) lowestAfterTop = std::min(lowestAfterTop, y);
        // Latched over all frames, because the lamp is switched back on at 1 s.
        lampWentOff = lampWentOff || !lamp->activeSelf();
    }
    EXPECT_EQ(frontEnd->framesRun(), 120);
    EXPECT_EQ(frontEnd->sceneName(), "demo");
    EXPECT_NEAR(lowest, 0.5f, 1e-3f);
    EXPECT_NEAR(highest, 1.0f, 1e-3f);
    EXPECT_NEAR(lowestAfterTop, 0.5f, 1e-3f);
    // The lamp's sequence starts in the first frame: off at 0.5 s, on at 1 s, off again at 1.5 s.
    EXPECT_TRUE(lampWentOff);
    EXPECT_FALSE(lamp->activeSelf());
    // With off at 0.5 s, on at 1 s and off at 1.5 s, only one off-and-on pair is complete when the
    // two seconds end.
    EXPECT_EQ(app.findObject("Beacon")->getComponent<Blinker>()->blinks, 1);

    // 90 degrees a second, turning in every one of the 120 frames.
    EXPECT_NEAR(turntable->transform().localEulerAngles().y, 180.0f, 0.05f);

    // The counter ticks once a second through its delayed call and shows it on its label.
    engine::SceneObject* counter = app.findObject("Overlay/Counter");
    // The first tick comes after a second; the one after it has not come by the end of frame 120,
    // so the count is still 1.
    EXPECT_EQ(counter->getComponent<TickCounter>()->count, 1);
    EXPECT_EQ(counter->getComponent<engine::TextLabel>()->text(), "count 1");
    EXPECT_EQ(logs.count(engine::LogLevel::Info, "demo: count"), 1u);
    EXPECT_EQ(logs.count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(frontEnd->summary(), "120 frames, 2 s simulated, scene demo");
}

TEST_F(FrontEndFixture, RunStepsTheFramesTheOptionsAskFor) {
    AppOptions options = demoOptions();
    options.seconds = 0.5;
    auto frontEnd = make(options);
    ASSERT_TRUE(frontEnd->start()) << frontEnd->error();
    frontEnd->run();
    // 0.5 s at 60 steps a second is 30 frames. The front end's own count and the engine clock's
    // must agree.
    EXPECT_EQ(frontEnd->framesRun(), 30);
    EXPECT_EQ(frontEnd->app().time().frameCount(), 30u);
}

TEST_F(FrontEndFixture, SavesTheLevelInTheDataDirectoryBeforeTheFirstFrame) {
    AppOptions options = demoOptions();
    options.level = 5;
    {
        auto frontEnd = make(options);
        ASSERT_TRUE(frontEnd->start()) << frontEnd->error();
        EXPECT_EQ(frontEnd->app().time().frameCount(), 0u);
        EXPECT_EQ(frontEnd->app().store().getInt("CURRENTLEVEL", -1), 5);
    }
    // The first front end was destroyed with the block above, so this second store can only get
    // the level from what was written to the folder. The default of -1 tells a missing value from
    // a saved one.
    engine::Log log;
    engine::FileStore reopened(options.dataDir, log);
    EXPECT_EQ(reopened.getInt("CURRENTLEVEL", -1), 5);
}

TEST_F(FrontEndFixture, StartsInTheBuildListsFirstSceneByDefault) {
    AppOptions options = demoOptions();
    // demoOptions() names a scene; with the name empty, start() takes build index 0.
    options.scene.clear();
    auto frontEnd = make(options);
    ASSERT_TRUE(frontEnd->start()) << frontEnd->error();
    EXPECT_EQ(frontEnd->app().scenes().currentBuildIndex(), 0);
    EXPECT_EQ(frontEnd->sceneName(), "clinic");
}

// One row of the table. The rows are made before a test's folder exists, so `change` receives the
// folder as an argument; being a plain function pointer, it takes only lambdas without captures.
struct StartProblem {
    const char* what;
    void (*change)(AppOptions& options, const fs::path& folder);
    const char* fragment;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FrontEndProblems : public FrontEndFixture, public ::testing::WithParamInterface<StartProblem> {};

TEST_P(FrontEndProblems, EndTheStartWithOneLine) {
    const StartProblem& problem = GetParam();
    // Valid JSON that fails later, at the component type. All the broken inputs are written for
    // each row, and the row's change points the options at the one it needs.
    std::ofstream(folder / "broken.json")
        << R"({"name": "broken", "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})";
    std::ofstream(folder / "truncated.json") << R"({"name": "x", "objects": [)";
    std::ofstream(folder / "not-a-folder") << "x";
    fs::create_directories(folder / "empty-list");
    std::ofstream(folder / "empty-list" / "build.json") << R"({"scenes": []})";
    std::ofstream(folder / "settings.json") << R"({"adz": {"key": "x"}})";

    AppOptions options = demoOptions();
    problem.change(options, folder);
    auto frontEnd = make(options);
    EXPECT_FALSE(frontEnd->start()) << problem.what;
    EXPECT_NE(frontEnd->error().find(problem.fragment), std::string::npos) << problem.what << ": " << frontEnd->error();
    EXPECT_EQ(frontEnd->error().find('\n'), std::string::npos) << frontEnd->error();
    // A failed start leaves no objects behind, even where the scene file lists object "A" ahead of
    // its bad component.
    EXPECT_EQ(frontEnd->app().objectCount(), 0u) << problem.what;
}

// The scene option is given both as a name looked up in the build list and as a path to a scene
// file.
INSTANTIATE_TEST_SUITE_P(
    Table, FrontEndProblems,
    ::testing::Values(
        StartProblem{"unknown scene", [](AppOptions& o, const fs::path&) { o.scene = "nowhere"; },
                     "no scene \"nowhere\" in"},
        StartProblem{"no build list", [](AppOptions& o, const fs::path& f) { o.scenesDir = (f / "missing").string(); },
                     "build.json"},
        StartProblem{"empty build list",
                     [](AppOptions& o, const fs::path& f) {
                         o.scenesDir = (f / "empty-list").string();
                         // Without a scene name the start needs the list's first scene, which this
                         // list does not have.
                         o.scene.clear();
                     },
                     "the build list has no scenes"},
        StartProblem{"bad scene file", [](AppOptions& o, const fs::path& f) { o.scene = (f / "broken.json").string(); },
                     "unknown component type \"Nope\""},
        StartProblem{"truncated scene file",
                     [](AppOptions& o, const fs::path& f) { o.scene = (f / "truncated.json").string(); },
                     "truncated.json"},
        StartProblem{"missing scene file",
                     [](AppOptions& o, const fs::path& f) { o.scene = (f / "absent.json").string(); }, "absent.json"},
        StartProblem{"settings the game does not know",
                     [](AppOptions& o, const fs::path& f) { o.settings = (f / "settings.json").string(); },
                     "settings.json: unknown section \"adz\""},
        StartProblem{"settings file missing",
                     [](AppOptions& o, const fs::path& f) { o.settings = (f / "absent-settings.json").string(); },
                     "absent-settings.json: "},
        StartProblem{"data directory is a file",
                     [](AppOptions& o, const fs::path& f) { o.dataDir = (f / "not-a-folder").string(); },
                     "not-a-folder"}));

// The program as a whole: exit codes and what goes to which stream.
struct ProgramRun {
    int code;
    std::string out;
    std::string err;
};

// The views do not own their text, so strings passed in must live until the call returns, as
// `data` does in the tests below.
ProgramRun runWith(std::vector<std::string_view> args) {
    std::ostringstream out, err;
    const int code = runProgram(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(Program, BadCommandLineGivesOneLineAndExitCodeTwo) {
    ProgramRun run = runWith({"--frames", "many"});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "pawmend: --frames needs a whole number from 0 to 1000000000, not 'many' (see pawmend --help)\n");
}

TEST(Program, HelpPrintsTheFlagsAndSucceeds) {
    ProgramRun run = runWith({"--help"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, Cli::helpText());
    EXPECT_EQ(run.err, "");
}

TEST(Program, UnknownSceneGivesOneLineAndExitCodeTwo) {
    // The process id keeps test programs running at the same time out of each other's data.
    const std::string data = (fs::temp_directory_path() / ("pawmend-program-" + std::to_string(::getpid()))).string();
    ProgramRun run = runWith({"--headless", "--scene", "nowhere", "--data-dir", data});
    std::error_code ignored;
    // Removed before the checks; the error_code overload keeps a failed removal from throwing.
    fs::remove_all(data, ignored);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.err.starts_with("pawmend: ")) << run.err;
}

// No --headless is passed here, so the environment decides. Both variables stay unset for the rest
// of the process. A missing display is not an error: the exit code is 0, and 3 frames at 60 a
// second give the 0.05 s in the summary.
TEST(Program, WithoutADisplaySaysSoAndRunsHeadless) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    const std::string data = (fs::temp_directory_path() / ("pawmend-program-" + std::to_string(::getpid()))).string();
    ProgramRun run = runWith({"--scene", "demo", "--frames", "3", "--data-dir", data});
    std::error_code ignored;
    fs::remove_all(data, ignored);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out,
              "pawmend: no display; running headless\n"
              "pawmend: 3 frames, 0.05 s simulated, scene demo\n");
}

}  // namespace
