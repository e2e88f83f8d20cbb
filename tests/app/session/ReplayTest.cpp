// Recording a session and replaying it through the command line: the replay tells the same levels
// and ends where the recording did; a log it cannot replay the same is refused, a replay that goes
// elsewhere says so.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Program.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// What one run gives back. In these tests exit code 0 is a good run, 1 a replay that drifted from
// its recording, and 2 a log that was refused.
struct Outcome {
    int exitCode = 0;
    std::string out, err;
};

class Replay : public ::testing::Test {
protected:
    Outcome run(std::vector<std::string> args) {
        std::vector<std::string_view> views(args.begin(), args.end());
        std::ostringstream out, err;
        Outcome outcome;
        outcome.exitCode = runProgram(views, out, err);
        outcome.out = out.str();
        outcome.err = err.str();
        return outcome;
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    // The "pawmend: level ..." lines of a run's output.
    static std::string levelLines(const std::string& out) {
        std::istringstream lines(out);
        std::string line, kept;
        while (std::getline(lines, line)) {
            if (line.starts_with("pawmend: level ")) kept += line + "\n";
        }
        return kept;
    }
    // One rope level recorded by the built-in player.
    std::string recordRopeLevel() {
        const std::string log = path("rope.txt");
        const Outcome recorded = run({"--autoplay", "1", "--level", "1", "--data-dir", path("data"), "--record", log});
        EXPECT_EQ(recorded.exitCode, 0) << recorded.out << recorded.err;
        return log;
    }

    pawmend::testing::TempFolder folder{"replay"};
};

TEST_F(Replay, ARecordedAutoplayRunReplaysToTheSameLevelsFramesAndPicture) {
    const std::string log = path("run.txt");
    const Outcome recorded =
        run({"--autoplay", "3", "--data-dir", path("data"), "--record", log, "--screenshot", path("recorded.png")});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.out << recorded.err;
    EXPECT_NE(read(log).find("\nend 1148 3 clinic\n"), std::string::npos);

    const Outcome replayed = run({"--replay", log, "--screenshot", path("replayed.png")});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
    EXPECT_EQ(levelLines(replayed.out), levelLines(recorded.out));
    EXPECT_EQ(levelLines(replayed.out).size(), levelLines(recorded.out).size());
    EXPECT_NE(replayed.out.find(
                  "pawmend: replay: 3 of 3 levels completed (scar, rope, decal), 19.13 s simulated, 1148 frames"),
              std::string::npos)
        << replayed.out;
    EXPECT_NE(replayed.out.find("pawmend: replay: ended as recorded: 1148 frames, saved level 3, scene clinic"),
              std::string::npos)
        << replayed.out;
    EXPECT_EQ(read(path("replayed.png")), read(path("recorded.png"))) << "the same last frame";
    // The replay kept the saved level in memory: the recording's data folder still says 3.
    EXPECT_NE(read(path("data/store.txt")).find("CURRENTLEVEL 3"), std::string::npos);
}

// --record and --screenshot at a named pipe nobody reads: one line and exit code 2 (or 1 for the
// picture, after the run), at once; a plain open would wait for a reader for ever.
TEST_F(Replay, AFileToWriteThatIsANamedPipeEndsTheRunWithOneLine) {
    const std::string pipe = path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Outcome outcome =
        run({"--headless", "--scene", "demo", "--frames", "2", "--data-dir", path("data"), "--record", pipe});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.err, "pawmend: cannot write the session log " + pipe + ": not a regular file but a named pipe\n");
    outcome = run({"--headless", "--scene", "demo", "--frames", "2", "--data-dir", path("data"), "--screenshot", pipe});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err, "pawmend: no screenshot: cannot write " + pipe + ": not a regular file but a named pipe\n");
}

TEST_F(Replay, ALogThatWouldNotReplayTheSameIsRefused) {
    const std::string log = recordRopeLevel();
    std::string text = read(log);

    const std::string older = path("older.txt");
    write(older, std::string(text).replace(text.find("version 0.1.0"), 13, "version 0.0.9"));
    Outcome outcome = run({"--replay", older});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.err.find("was recorded by pawmend 0.0.9 and this is 0.1.0"), std::string::npos) << outcome.err;
    // What the log says is shown escaped: no byte of it reaches the terminal raw.
    write(older, std::string(text).replace(text.find("version 0.1.0"), 13, "version 0.1.0\x1b[2J\x1b]0;x\x07"));
    outcome = run({"--replay", older});
    EXPECT_NE(outcome.err.find("recorded by pawmend 0.1.0\\x1b[2J\\x1b]0;x\\x07 and"), std::string::npos)
        << outcome.err;
    EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos);

    // The same build with one scene file changed.
    fs::copy(fs::path(PAWMEND_SOURCE_DIR) / "scenes", folder / "scenes", fs::copy_options::recursive);
    std::ofstream(folder / "scenes" / "demo.json", std::ios::app) << " ";
    outcome = run({"--replay", log, "--scenes", path("scenes")});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.err.find("was recorded with other scene files"), std::string::npos) << outcome.err;

    const std::string broken = path("broken.txt");
    write(broken, text + "pointer sideways 1 2 0\n");
    outcome = run({"--replay", broken});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.err.find(broken + " line "), std::string::npos) << outcome.err;

    outcome = run({"--replay", path("missing.txt")});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.err.find("missing.txt"), std::string::npos) << outcome.err;
}

TEST_F(Replay, AReplayThatEndsElsewhereSaysItDrifted) {
    const std::string log = recordRopeLevel();
    std::string text = read(log);
    // Without the finger's last press and release the finish panel's button is never tapped.
    for (const char* action : {"pointer up", "pointer down"}) {
        const size_t line = text.rfind(action);
        ASSERT_NE(line, std::string::npos);
        text.erase(line, text.find('\n', line) + 1 - line);
    }
    const std::string drifting = path("drifting.txt");
    write(drifting, text);
    const Outcome outcome = run({"--replay", drifting});
    EXPECT_EQ(outcome.exitCode, 1) << outcome.out << outcome.err;
    EXPECT_NE(outcome.out.find("level 1: rope (dolphin), NOT completed after"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("the recording ends in stage finish"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find(
                  "pawmend: replay: drifted from the recording, which ended after 245 frames at saved level 2 in "
                  "scene clinic; the replay ended at saved level 1 in scene rescue"),
              std::string::npos)
        << outcome.out;
}

// A session that stopped without writing its end (a crash) replays as far as it went.
TEST_F(Replay, ALogWithoutItsEndReplaysAsFarAsItGoes) {
    const std::string log = recordRopeLevel();
    std::string text = read(log);
    // Everything from the end line onwards is dropped. With no recorded outcome to compare
    // against, the run counts as good once its frames are played, and the 245 is the number of
    // frames in the log itself.
    text.erase(text.find("end "));
    const std::string crashed = path("crashed.txt");
    write(crashed, text);
    const Outcome outcome = run({"--replay", crashed});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.out << outcome.err;
    EXPECT_NE(outcome.out.find("the recording has no end"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("all 245 recorded frames played, saved level 2"), std::string::npos) << outcome.out;
}

}  // namespace

namespace {

// A session recorded with the services on (ads shown and closed between levels) replays the same
// without the settings file: the log carries the non-secret settings and which services were
// on, never a key; a log whose settings this build does not take is refused.
TEST_F(Replay, ASessionWithAdsOnReplaysWithoutItsSettingsAndItsKeys) {
    const std::string log = path("ads.txt");
    const std::string settings = (fs::path(PAWMEND_SOURCE_DIR) / "config" / "settings.example.json").string();
    const Outcome recorded =
        run({"--autoplay", "2", "--settings", settings, "--data-dir", path("data"), "--record", log});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.out << recorded.err;
    ASSERT_NE(recorded.out.find("ads shown"), std::string::npos) << recorded.out;
    const std::string text = read(log);
    EXPECT_NE(text.find("\nsetting adNetwork.seed 7\n"), std::string::npos) << text.substr(0, 600);
    EXPECT_NE(text.find("\nservice ads on\n"), std::string::npos);
    for (const char* secret :
         {"example-sdk-key", "00000000000000a1", "00000000000000b2", "00000000000000c3", "0123456789"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;

    const Outcome replayed = run({"--replay", log});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
    EXPECT_EQ(levelLines(replayed.out), levelLines(recorded.out));
    EXPECT_NE(replayed.out.find("pawmend: replay: ended as recorded"), std::string::npos) << replayed.out;

    const std::string unknown = path("unknown.txt");
    write(unknown, std::string(text).replace(text.find("setting adNetwork.seed"), 22, "setting adNetwork.sead"));
    Outcome outcome = run({"--replay", unknown});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.err.find("adNetwork.sead"), std::string::npos) << outcome.err;
    const std::string secret = path("secret.txt");
    write(secret, std::string(text).replace(text.find("setting adNetwork.seed 7"), 24, "setting ads.sdkKey \"k\""));
    outcome = run({"--replay", secret});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.err.find("ads.sdkKey"), std::string::npos) << outcome.err;
}

}  // namespace
