// The game being hidden and shown is input of a session: the recorder writes it before the frame
// it came before, and a replay hands it to the app-events client there again.
#include <gtest/gtest.h>

#include <sstream>

#include "app/session/SessionRecorder.h"
#include "app/session/SessionReplay.h"
#include "platform/services/AppEventsClient.h"
#include "platform/services/ServiceClients.h"
#include "support/TemporaryDirectory.h"
#include "support/TestApp.h"

namespace {

// Keeps what it was told about the game being shown.
class ShownLog final : public engine::AppEventsClient {
public:
    explicit ShownLog(std::vector<bool>& told) : told_(told) {}
    bool initialised() override { return true; }
    void initialise(InitCompleteCallback, HideGameCallback) override {}
    void activateApp() override {}
    void logAppEvent(std::string_view, std::optional<float>, const engine::AppEventParameters&) override {}
    // The one call that leaves a trace; the other overrides do nothing, so the list holds shown
    // changes alone, in order of arrival.
    void gameShownChanged(bool shown) override { told_.push_back(shown); }
    void deliver() override {}

private:
    // Refers to the test's own list, because the client itself is handed over to the app and the
    // test still has to read what it was told.
    std::vector<bool>& told_;
};

class ReplayShown : public pawmend::testing::TestApp {};

TEST_F(ReplayShown, HiddenAndShownAreRecordedAndReplayedBeforeTheirFrames) {
    pawmend::testing::TemporaryDirectory dir;
    const std::string file = (dir.path() / "session.txt").string();
    SessionLog start;
    start.version = "0.1.0";
    std::string problem;
    {
        // The recorder lives only in this block, so it is finished and destroyed before the file
        // is read back.
        std::unique_ptr<SessionRecorder> recorder = SessionRecorder::open(file, start, &problem);
        ASSERT_TRUE(recorder) << problem;
        recorder->frameRan(kFrame);
        // Called between two frameRan calls, so its line belongs in front of the second frame; the
        // later call likewise goes in front of the fourth.
        recorder->shownChanged(false);
        recorder->frameRan(kFrame);
        recorder->frameRan(kFrame);
        recorder->shownChanged(true);
        recorder->frameRan(kFrame);
        recorder->finish({4, 0, "clinic"});
    }
    const std::string text = pawmend::testing::readTextFile(file);
    // The frame time has 17 significant digits, enough to read the same double back.
    EXPECT_NE(text.find("frame 0.016666666666666666\nshown 0\nframe 0.016666666666666666\nframe "
                        "0.016666666666666666\nshown 1\nframe"),
              std::string::npos)
        << text;

    SessionLogParse parsed = parseSessionLog(text);
    ASSERT_TRUE(parsed.log) << parsed.problem;
    std::vector<bool> told;
    app.module<engine::ServiceClients>().setAppEvents(std::make_unique<ShownLog>(told));
    SessionReplay replay(std::move(*parsed.log));
    // What the client has been told in total after each queued frame: nothing before the first,
    // hidden before the second, no change before the third, shown before the fourth.
    const std::vector<std::vector<bool>> expected = {{}, {false}, {false}, {false, true}};
    for (const std::vector<bool>& after : expected) {
        ASSERT_TRUE(replay.queueNextFrame(app));
        // Checked before the app runs the frame, which proves that queueing alone delivers the
        // change and that it comes ahead of its frame.
        EXPECT_EQ(told, after);
        app.frame(kFrame);
    }
    // The four recorded frames are used up, so there is nothing left to queue.
    EXPECT_FALSE(replay.queueNextFrame(app));
}

}  // namespace
