/*
 * Runs the whole program in-process through runProgram, headless on the demo scene, and checks the
 * exit code, the text on both streams and the PNG left on disk. The fixture provides a scratch
 * folder and skips its tests where no offscreen GL context can be made. The flag's parsing and
 * help text are checked on Cli alone, outside the fixture, so they run without GL.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/Cli.h"
#include "app/Program.h"
#include "platform/gl/Image.h"
#include "platform/gl/OffscreenContext.h"

namespace {

namespace fs = std::filesystem;

class ScreenshotRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        // The result is only tested for success and dropped. A skip in SetUp keeps the test body
        // from running, but TearDown still runs.
        if (!engine::gl::OffscreenContext::create(&problem)) GTEST_SKIP() << "no offscreen GL context: " << problem;
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload reports a failed removal instead of throwing; a folder that was
        // never made, as after a skip, counts as nothing removed.
        fs::remove_all(folder, ignored);
    }
    // The process id keeps test processes running side by side apart. Tests within one process
    // share the path, so each has to leave it empty.
    const fs::path folder = fs::temp_directory_path() / ("pawmend-screenshot-" + std::to_string(::getpid()));
};

TEST_F(ScreenshotRun, WritesThePhoneSizedLastFrameAsAPng) {
    const std::string file = (folder / "shot.png").string();
    const std::string data = (folder / "data").string();
    // The views point into file and data, so both strings must outlive the run.
    std::vector<std::string_view> args{"--headless", "--scene", "demo",         "--frames", "2",
                                       "--data-dir", data,      "--screenshot", file};
    std::ostringstream out, err;
    fs::create_directories(folder);
    ASSERT_EQ(runProgram(args, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("screenshot written to " + file), std::string::npos) << out.str();
    const engine::gl::Image image = engine::gl::readPng(file);
    EXPECT_EQ(image.width, 1080);
    EXPECT_EQ(image.height, 1920);
}

TEST_F(ScreenshotRun, AnUnwritableFileEndsTheRunWithOneLine) {
    const std::string data = (folder / "data").string();
    std::vector<std::string_view> args{"--headless",
                                       "--scene",
                                       "demo",
                                       "--frames",
                                       "1",
                                       "--data-dir",
                                       data,
                                       "--screenshot",
                                       "/nonexistent-folder/shot.png"};
    std::ostringstream out, err;
    EXPECT_EQ(runProgram(args, out, err), 1);
    // The whole stream is compared, so a second line on it would fail too. The tail is the
    // system's own text for a missing path.
    EXPECT_EQ(
        err.str(),
        "pawmend: no screenshot: cannot write /nonexistent-folder/shot.png: cannot open the file: No such file or "
        "directory\n");
}

TEST(ScreenshotFlag, TakesAFileOnceAndIsInTheHelp) {
    std::vector<std::string_view> good{"--screenshot", "a.png"};
    EXPECT_EQ(Cli::parse(good).options.screenshot, "a.png");
    std::vector<std::string_view> missing{"--screenshot"};
    EXPECT_EQ(Cli::parse(missing).error, "--screenshot needs a value");
    // The joined and the separate spelling count as the same flag.
    std::vector<std::string_view> twice{"--screenshot=a.png", "--screenshot", "b.png"};
    EXPECT_EQ(Cli::parse(twice).error, "--screenshot is given more than once");
    EXPECT_NE(Cli::helpText().find("--screenshot FILE"), std::string::npos);
}

}  // namespace
