/*
 * Shows the game in a GLFW window and paces it against real time. GLFW runs the callbacks inside
 * its event calls, where key and pointer events are queued; after the call they are given times
 * and passed to the stepper, which decides how many steps are due. The loop runs those steps on
 * the headless front end and then draws once. The window and renderer are made before the game is
 * set up, and closing releases the renderer, then the window, then GLFW.
 */
#include "app/WindowFrontEnd.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <tuple>

#include "app/GlfwKeys.h"
#include "platform/gl/GlRenderer.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ServiceClients.h"

namespace {

// Works only after openWindow has stored `this` as the window's user pointer.
WindowFrontEnd& owner(GLFWwindow* window) { return *static_cast<WindowFrontEnd*>(glfwGetWindowUserPointer(window)); }

// What GLFW said of its last failure (": X11: Failed to open display :5"), or nothing.
std::string glfwReason() {
    const char* description = nullptr;
    // Reading the error also clears it in GLFW, so a second call would find nothing to report.
    glfwGetError(&description);
    return description && *description ? std::string(": ") + description : std::string();
}

}  // namespace

// Members are built in the order the class declares them: options_ copies the argument before
// game_ moves it away, and stepper_ comes after game_ because it is given that object's input.
WindowFrontEnd::WindowFrontEnd(AppOptions options)
    : options_(options), game_(std::move(options)), stepper_(game_.app().input()) {}

WindowFrontEnd::~WindowFrontEnd() { close(); }

bool WindowFrontEnd::displayAvailable() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): nothing sets the environment
        return value && *value;
    };
    // A variable that is set but empty counts as no display.
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

bool WindowFrontEnd::start() {
    if (!openWindow()) {
        // Set only for window trouble, so the caller can fall back to a headless run; a game setup
        // failure leaves it false.
        windowFailed_ = true;
        return false;
    }
    if (!game_.start()) {
        error_ = game_.error();
        return false;
    }
    // A person gets new dogs and animals each launch; --seed repeats a run's draws.
    if (!options_.seed) game_.setSeed(engine::Random::freshSeed());
    game_.playThroughSpeakers();
    app().setRenderer(renderer_.get());
    return true;
}

bool WindowFrontEnd::openWindow() {
    if (!glfwInit()) {
        error_ = "cannot start GLFW" + glfwReason();
        return false;
    }
    // From here close() must call glfwTerminate, even if no window gets opened.
    glfwStarted_ = true;
    // The portrait phone scaled to 85% of the monitor's height.
    int windowHeight = 960;
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
        // A monitor 1080 high gives 1080 * 85 / 100 = 918, and a 1080 x 1920 screen then makes the
        // window 918 * 1080 / 1920 = 516 wide, rounded down. Without a monitor or video mode the
        // height stays 960.
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) windowHeight = mode->height * 85 / 100;
    }
    const engine::Screen& screen = game_.app().screen();
    const int windowWidth = windowHeight * screen.deviceWidth() / screen.deviceHeight();

    // GLES 3.0 first (what the offscreen and browser builds draw with), then desktop GL 3.3 core.
    struct Attempt {
        int api, creation, major, minor;
        engine::gl::ShaderDialect dialect;
    };
    const Attempt attempts[] = {
        {GLFW_OPENGL_ES_API, GLFW_EGL_CONTEXT_API, 3, 0, engine::gl::ShaderDialect::Gles30},
        {GLFW_OPENGL_ES_API, GLFW_NATIVE_CONTEXT_API, 3, 0, engine::gl::ShaderDialect::Gles30},
        {GLFW_OPENGL_API, GLFW_NATIVE_CONTEXT_API, 3, 3, engine::gl::ShaderDialect::DesktopGl33},
    };
    for (const Attempt& attempt : attempts) {
        // Hints persist between window creations, so each attempt starts from the defaults and
        // does not inherit those of the one before.
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CLIENT_API, attempt.api);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, attempt.creation);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, attempt.major);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, attempt.minor);
        if (attempt.api == GLFW_OPENGL_API) {
            glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
            glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        }
        window_ = glfwCreateWindow(windowWidth, windowHeight, "pawmend", nullptr, nullptr);
        if (!window_) {
            error_ = "cannot open a window with GLES 3.0 or GL 3.3" + glfwReason();
            continue;
        }
        // The renderer needs a current context to be created in. If that fails, the window is
        // destroyed and the next attempt starts afresh, so a non-null window_ after the loop means
        // both exist.
        glfwMakeContextCurrent(window_);
        std::string problem;
        renderer_ = engine::gl::GlRenderer::create(attempt.dialect, &problem);
        if (renderer_) break;
        error_ = problem;
        glfwDestroyWindow(window_);
        window_ = nullptr;
    }
    if (!window_) return false;
    glfwSwapInterval(1);
    // Set before the callbacks are installed, because each of them finds this object through it.
    glfwSetWindowUserPointer(window_, this);
    glfwSetMouseButtonCallback(
        window_, [](GLFWwindow* w, int button, int action, int) { owner(w).onMouseButton(button, action); });
    glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double x, double y) { owner(w).onCursor(x, y); });
    glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int) { owner(w).onKey(key, action); });
    // Losing the focus or being minimised hides the game (its time stands still until shown).
    glfwSetWindowFocusCallback(
        window_, [](GLFWwindow* w, int focused) { owner(w).onShown(focused == GLFW_TRUE, std::nullopt); });
    glfwSetWindowIconifyCallback(
        window_, [](GLFWwindow* w, int iconified) { owner(w).onShown(std::nullopt, iconified == GLFW_TRUE); });
    return true;
}

engine::vec2 WindowFrontEnd::cursorInScreen(double x, double y) const {
    // Cursor positions are in window coordinates; on a high-density display the framebuffer is larger.
    int windowWidth = 1, windowHeight = 1, framebufferWidth = 1, framebufferHeight = 1;
    glfwGetWindowSize(window_, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(window_, &framebufferWidth, &framebufferHeight);
    // With a 540 x 960 window on a 1080 x 1920 framebuffer both factors are 2, so a cursor at
    // (100, 50) becomes (200, 100) before the layout maps it. max() keeps a zero window size from
    // dividing by zero.
    const double sx = static_cast<double>(framebufferWidth) / std::max(1, windowWidth);
    const double sy = static_cast<double>(framebufferHeight) / std::max(1, windowHeight);
    return layout_.toScreen({static_cast<float>(x * sx), static_cast<float>(y * sy)}, framebufferHeight);
}

void WindowFrontEnd::onMouseButton(int button, int action) {
    if (button != GLFW_MOUSE_BUTTON_LEFT || action == GLFW_REPEAT) return;
    // glfwGetCursorPos asks where the cursor is now; after a slow frame the cursor has moved on
    // from where the button went, so the last cursor event of this batch says where it went.
    double x = 0.0, y = 0.0;
    // cursor_ is kept from one look to the next, so GLFW is asked only until the first cursor
    // event has come.
    if (cursor_)
        std::tie(x, y) = *cursor_;
    else
        glfwGetCursorPos(window_, &x, &y);
    const engine::PointerAction pointer =
        action == GLFW_PRESS ? engine::PointerAction::Down : engine::PointerAction::Up;
    seen_.push_back({false, engine::Key{}, false, pointer, cursorInScreen(x, y)});
}

void WindowFrontEnd::onCursor(double x, double y) {
    cursor_ = {x, y};
    seen_.push_back({false, engine::Key{}, false, engine::PointerAction::Move, cursorInScreen(x, y)});
}

void WindowFrontEnd::onShown(std::optional<bool> focused, std::optional<bool> iconified) {
    // Each callback knows only one of the two states and passes nullopt for the other, which keeps
    // its last value. The game counts as shown only when focused and not minimised.
    if (focused) focused_ = *focused;
    if (iconified) iconified_ = *iconified;
    game_.gameShownChanged(focused_ && !iconified_);
}

void WindowFrontEnd::onKey(int key, int action) {
    // Repeats are dropped, so a held key reaches the game as one press and one release.
    if (action == GLFW_REPEAT) return;
    if (key == GLFW_KEY_F5 && action == GLFW_PRESS) {
        app().log().info("reloading the scene file " + app().scenes().currentFile());
        app().scenes().reload();
    }
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) glfwSetWindowShouldClose(window_, GLFW_TRUE);
    // F5 and Escape are also passed on to the game, as nothing above returns after handling them.
    // Keys without a mapping are dropped.
    if (std::optional<engine::Key> mapped = keyFromGlfw(key))
        seen_.push_back({true, *mapped, action == GLFW_PRESS, engine::PointerAction::Move, engine::vec2(0.0f)});
}

void WindowFrontEnd::lookForEvents(double waitSeconds) {
    const double start = glfwGetTime();
    if (waitSeconds > 0.0)
        glfwWaitEventsTimeout(waitSeconds);
    else
        glfwPollEvents();
    const double end = glfwGetTime();
    // A wait returns as events come; a poll finds what came since the last look.
    const double from = waitSeconds > 0.0 ? end : lookedAt_;
    const double to = waitSeconds > 0.0 ? end : start;
    // A poll that finds 4 events, with the last look ending at 10.00 and this one starting at
    // 10.04, times them 10.01, 10.02, 10.03 and 10.04. After a wait `from` equals `to`, so the
    // spacing is 0 and all get the end time.
    const double each = seen_.empty() ? 0.0 : (to - from) / static_cast<double>(seen_.size());
    for (size_t i = 0; i < seen_.size(); ++i) {
        const Seen& event = seen_[i];
        const double time = from + each * static_cast<double>(i + 1);
        if (event.isKey)
            stepper_.pushKey(time, event.key, event.down);
        else
            stepper_.pushPointer(time, event.action, event.position);
    }
    seen_.clear();
    lookedAt_ = end;
}

void WindowFrontEnd::run() {
    const bool limited = options_.frames.has_value() || options_.seconds.has_value();
    const int64_t limit = options_.frameCount();
    auto stepsLeft = [&] { return !limited || game_.framesRun() < limit; };
    stepper_.setOneStepPerFrame(options_.fixedStep);
    // Without this the first events would be spread over the time since GLFW started, setup
    // included.
    lookedAt_ = glfwGetTime();
    while (window_ && !glfwWindowShouldClose(window_) && stepsLeft()) {
        int width = 0, height = 0;
        glfwGetFramebufferSize(window_, &width, &height);
        const engine::Screen& screen = app().screen();
        // Fitted again on each pass, before the events are looked at, because a resize changes how
        // cursor positions map to the screen.
        layout_ = WindowLayout::fit(width, height, screen.width(), screen.height());
        lookForEvents(0.0);
        stepper_.setTargetFrameRate(screen.targetFrameRate());
        // Until a step is due nothing changes on screen: no drawing, no swapping, no spinning.
        const double wait = stepper_.untilNextStep(glfwGetTime());
        if (wait > 0.0) {
            lookForEvents(wait);
            // Input may have ended the wait early, so the close flag, the window size and the time
            // due are all checked again.
            continue;
        }
        if (stepper_.beginFrame(glfwGetTime()) == 0) continue;
        while (stepsLeft() && stepper_.nextStep()) game_.step(stepper_.stepSeconds());
        draw();
    }
}

void WindowFrontEnd::draw() {
    renderer_->setOutput({0, layout_.x, layout_.y, layout_.width, layout_.height});
    app().render();
    glfwSwapBuffers(window_);
    ++framesDrawn_;
}

void WindowFrontEnd::close() {
    if (renderer_) {
        // The App must let go of the renderer before it is destroyed, and the context must be
        // current while its GL objects are released. Clearing the members and the flag makes a
        // second call, such as the destructor's, do nothing.
        app().setRenderer(nullptr);
        glfwMakeContextCurrent(window_);
        renderer_.reset();
    }
    if (window_) glfwDestroyWindow(window_);
    window_ = nullptr;
    if (glfwStarted_) glfwTerminate();
    glfwStarted_ = false;
}

std::string WindowFrontEnd::summary() const {
    std::ostringstream text;
    // The two counts can differ, since one drawn frame may follow several steps.
    text << game_.framesRun() << " frames, " << framesDrawn_ << " drawn, " << game_.secondsRun()
         << " s in a window, scene " << game_.sceneName();
    return text.str();
}
