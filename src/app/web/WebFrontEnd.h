#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/web/CanvasGeometry.h"
#include "app/web/ClearRenderer.h"
#include "app/web/PageParameters.h"
#include "platform/core/App.h"
#include "platform/input/Key.h"
#include "platform/input/PointerAction.h"
#include "platform/log/ConsoleSink.h"
#include "platform/time/FrameStepper.h"

#ifdef PAWMEND_HAS_GL_RENDERER
#include "platform/gl/AdaptiveResolution.h"
#include "platform/gl/FrameFence.h"
#include "platform/gl/GlRenderer.h"
#endif

struct GLFWwindow;

// Runs the game in the browser: the App with the localStorage store, the scenes embedded in the
// program, a WebGL2 canvas through GLFW, the canvas's touches (and mouse) as pointer events, and
// the log on the browser's console. The game's screen is the canvas at reference density; the
// drawing buffer is the canvas in device pixels (CanvasGeometry). The page calls `frame()` once
// per animation frame; the game advances in fixed steps of the target frame time as real time
// passes (FrameStepper), and the canvas is drawn after each frame's steps. An animation frame with
// no step due draws nothing, so the browser keeps the canvas's last picture and composites no new
// one; nor does one while the GPU has not finished the last picture (FrameFence). Events carry
// the browser's own time stamps (the clock of `performance.now()`).
class WebFrontEnd {
public:
    // What reached the game through Input, read by the page's test hooks.
    struct PointerTally {
        int downs = 0;
        int moves = 0;
        int ups = 0;
        engine::vec2 lastPosition{0.0f};
    };

    static constexpr const char* kCanvasSelector = "#canvas";
    // Where the program's embedded scene files are.
    static constexpr const char* kScenesDirectory = "/scenes";

    explicit WebFrontEnd(PageParameters parameters);
    ~WebFrontEnd();
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    // Everything up to the first frame; false with `error()` when the game cannot run.
    bool start();
    const std::string& error() const { return error_; }

    // One animation frame: the steps due, then the picture. The number of steps run.
    int frame();
    // The page's sound, once (after the first frame).
    void startSound();

    engine::App& app() { return app_; }
#ifdef PAWMEND_HAS_GL_RENDERER
    // The scene renderer, when it runs here (else the screen is a plain clear).
    const engine::gl::GlRenderer* renderer() const { return renderer_.get(); }
#endif
    int64_t framesDrawn() const { return framesDrawn_; }
    const engine::FrameStepper& stepper() const { return stepper_; }
    const PointerTally& pointerTally() const { return tally_; }

    // ---- canvas and page event callbacks; `eventMs` is the event's time stamp ----
    void pushCanvasPointer(double eventMs, engine::PointerAction action, engine::vec2 cssPoint, int pointerId);
    void pushKey(double eventMs, engine::Key key, bool down);

private:
    bool readSettings();
    bool openWindow();
    void chooseRenderer();
    engine::vec2 canvasCssSize() const;
    bool loadScenes();
    void listenToCanvas();
    void followCanvasSize();
    void adaptSceneView(double sinceLastFrame);
    void countPointerSamples();
    // The GPU is done with the last picture (always, without the scene renderer).
    bool lastPictureDone() const;
    // An event's time on the stepper's clock: its stamp, or now when the stamp is not on the same
    // clock (missing, or later than now).
    double eventSeconds(double eventMs) const;
    bool fail(std::string message);

    PageParameters parameters_;
    engine::ConsoleSink console_;
    engine::App app_;
    ClearRenderer clearRenderer_;
#ifdef PAWMEND_HAS_GL_RENDERER
    std::unique_ptr<engine::gl::GlRenderer> renderer_;
    engine::gl::AdaptiveResolution sceneResolution_;
    engine::gl::FrameFence lastPicture_;
#endif
    GLFWwindow* window_ = nullptr;
    CanvasGeometry canvas_;
    engine::vec2 bufferSize_{0.0f};  // the drawing buffer's size as last set
    std::string error_;
    engine::FrameStepper stepper_{app_.input()};
    double lastDrawnMs_ = -1.0;
    int64_t framesDrawn_ = 0;
    bool soundStarted_ = false;
    PointerTally tally_;
};
