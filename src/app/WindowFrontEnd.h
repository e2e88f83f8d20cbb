#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AppOptions.h"
#include "app/HeadlessFrontEnd.h"
#include "app/WindowLayout.h"
#include "platform/input/Key.h"
#include "platform/input/PointerAction.h"
#include "platform/time/FrameStepper.h"

struct GLFWwindow;
namespace engine::gl {
class GlRenderer;
}

// Plays the game in a desktop window. The 1080 x 1920 portrait phone is shown scaled to fit the
// window; the mouse is the finger (the left button presses, positions in the game's pixels,
// origin bottom-left); keys are keys, and F5 reads the current scene file again. The game is set
// up as in a headless run and advances in fixed steps of the target frame time as real time
// passes (FrameStepper), drawn after each frame's steps; with --fixed-step, one step a drawn frame.
// Between steps the window sleeps until the next one is due or input comes. GLFW gives no event
// times, so the events one look at the queue finds are taken to have come evenly over the time
// since the last look (a wait's events came as it ended).
class WindowFrontEnd {
public:
    explicit WindowFrontEnd(AppOptions options);
    ~WindowFrontEnd();
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    // True when a display is there to open a window on ($DISPLAY or $WAYLAND_DISPLAY).
    static bool displayAvailable();

    // Opens the window and the renderer, then prepares the game. False on a problem; `error()`
    // says why in one line, and `windowFailed()` tells a missing window from a bad game setup.
    bool start();
    const std::string& error() const { return error_; }
    bool windowFailed() const { return windowFailed_; }

    // Until the window is closed (or Escape), or the frames the options ask for when they do.
    void run();
    // Closes the window and its GL context (the App lives on).
    void close();

    std::string summary() const;
    // Writes the end of the session's log (with --record).
    void finishRecording() { game_.finishRecording(); }
    engine::App& app() { return game_.app(); }

private:
    // An input event as a callback saw it, until the look at the queue that found it has ended.
    struct Seen {
        bool isKey;
        engine::Key key;
        bool down;
        engine::PointerAction action;
        engine::vec2 position;
    };
    bool openWindow();
    // Handles the events that have come (waiting up to `waitSeconds` for some) and hands them to
    // the stepper with their times.
    void lookForEvents(double waitSeconds);
    void draw();
    void onMouseButton(int button, int action);
    void onCursor(double x, double y);
    void onKey(int key, int action);
    // The window gained or lost the focus, or was minimised or restored.
    void onShown(std::optional<bool> focused, std::optional<bool> iconified);
    engine::vec2 cursorInScreen(double x, double y) const;

    AppOptions options_;
    HeadlessFrontEnd game_;
    engine::FrameStepper stepper_;
    std::vector<Seen> seen_;
    double lookedAt_ = 0.0;  // when the last look at the event queue ended
    GLFWwindow* window_ = nullptr;
    std::unique_ptr<engine::gl::GlRenderer> renderer_;
    WindowLayout layout_;
    std::string error_;
    bool windowFailed_ = false;
    bool focused_ = true;
    bool iconified_ = false;
    bool glfwStarted_ = false;
    // Where the cursor was at the last cursor event, in window coordinates: a button event is
    // taken there, not where the cursor is when the events are handled (later, when frames are slow).
    std::optional<std::pair<double, double>> cursor_;
    int64_t framesDrawn_ = 0;
};
