#pragma once
#include <cstdint>
#include <string>

#include "app/AppOptions.h"
#include "platform/core/App.h"

// Runs the game with no window: makes the App, registers the game classes, opens the saved data,
// loads the build list and the first scene, then steps 1/60 s of simulated time per frame.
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

    void frame();
    // Runs the number of frames the options ask for.
    void run();

    // "N frames, S s simulated, scene NAME"
    std::string summary() const;

    engine::App& app() { return app_; }
    int64_t framesRun() const { return framesRun_; }
    // The scene loaded now (a level may have moved on to another scene since the start).
    const std::string& sceneName() const;

private:
    bool openStore();
    bool loadScenes();
    bool fail(std::string message);

    AppOptions options_;
    engine::App app_;
    std::string error_;
    int64_t framesRun_ = 0;
};
