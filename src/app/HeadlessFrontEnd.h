#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/session/SessionRecorder.h"
#include "app/session/SessionReplay.h"
#include "platform/core/App.h"

// Runs the game with no window: makes the App, registers the game classes, opens the saved data,
// loads the build list and the first scene, then steps 1/60 s of simulated time per frame.
// With --record it writes the session's log as it goes; with --replay it starts as the recorded
// session started (screen, scene, saved level in memory, never the user's saved data) and
// `replay()` queues the recorded input frame by frame.
// `frame()` is the one per-frame entry, so any loop (a test, a browser's animation callback) can
// drive it.
class HeadlessFrontEnd {
public:
    explicit HeadlessFrontEnd(AppOptions options);

    // Prepares everything up to the first frame. False on a problem the run cannot go on with
    // (an unusable data directory, a missing build list, an unknown or bad scene); `error()`
    // then says why in one line.
    bool start();
    const std::string& error() const { return error_; }

    // Seeds the random generator for the level about to be prepared, from the run's seed and the
    // level number: level L of any run with the same seed draws the same dog or animal. Called at
    // the start and by the built-in player at each level.
    void seedForLevel(int level);
    // Seeds the random generator (and records it).
    void setSeed(uint64_t seed);
    // The game was shown or hidden (window focus, minimising): to the app-events client, and into
    // the session's log as input.
    void gameShownChanged(bool shown);

    // Sound through the speakers, unless the options write it to a file (the window calls it).
    void playThroughSpeakers();

    // One frame: a step of the game, then its picture (when the App has a renderer).
    void frame(double seconds = AppOptions::kFrameSeconds);
    // A step of the game with no picture: a window draws once after a drawn frame's steps.
    void step(double seconds);
    // Writes the end of the session's log (with --record); nothing is recorded after it.
    void finishRecording();
    // The recorded session being replayed; nullptr without --replay.
    SessionReplay* replay() { return replay_.get(); }
    // Runs the number of frames the options ask for.
    void run();

    // "N frames, S s simulated, scene NAME"
    std::string summary() const;

    engine::App& app() { return app_; }
    int64_t framesRun() const { return framesRun_; }
    double secondsRun() const { return secondsRun_; }
    // The scene loaded now (a level may have moved on to another scene since the start).
    const std::string& sceneName() const;

private:
    bool openStore();
    bool loadScenes();
    bool readSettings();
    bool openSoundFile();
    bool openReplay();
    bool startRecording();
    bool fail(std::string message);

    AppOptions options_;
    engine::App app_;
    std::string error_;
    std::unique_ptr<SessionRecorder> recorder_;
    std::unique_ptr<SessionReplay> replay_;
    uint64_t seed_ = 0;  // the last one set
    int64_t framesRun_ = 0;
    double secondsRun_ = 0.0;
};
