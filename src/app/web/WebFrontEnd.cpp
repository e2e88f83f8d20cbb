#include "app/web/WebFrontEnd.h"

#include <GLFW/glfw3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/GameClasses.h"
#include "app/web/DomKeys.h"
#include "platform/PlatformModules.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/WebAudioDevice.h"
#include "platform/core/PrintableText.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ServiceClients.h"
#include "platform/settings/Settings.h"
#include "platform/store/WebStore.h"
#include "shell/PrefManager.h"

namespace {

// The 3D view's multisampling while the frame rate allows it.
constexpr int kMultisamples = 4;

// Touch identifiers are the page's own numbers; the mouse keeps pointer 0 to itself.
int touchPointerId(const EmscriptenTouchPoint& touch) { return static_cast<int>(touch.identifier) + 1; }

EM_BOOL onTouch(int eventType, const EmscriptenTouchEvent* event, void* frontEnd) {
    engine::PointerAction action = engine::PointerAction::Move;
    if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) action = engine::PointerAction::Down;
    if (eventType == EMSCRIPTEN_EVENT_TOUCHEND || eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL)
        action = engine::PointerAction::Up;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        const engine::vec2 point(static_cast<float>(touch.targetX), static_cast<float>(touch.targetY));
        static_cast<WebFrontEnd*>(frontEnd)->pushCanvasPointer(event->timestamp, action, point, touchPointerId(touch));
    }
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events
}

// Keys reach the game wherever the page has the focus; the browser keeps its own shortcuts (the
// event is not consumed), and a key held down is one press, not a stream of repeats.
EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void* frontEnd) {
    if (event->repeat) return EM_FALSE;
    if (std::optional<engine::Key> key = keyFromDomCode(event->code))
        static_cast<WebFrontEnd*>(frontEnd)->pushKey(event->timestamp, *key, eventType == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_FALSE;
}

// A hidden tab is a hidden game: the app-events client's hide-game callback stops game time.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* frontEnd) {
    static_cast<WebFrontEnd*>(frontEnd)->app().module<engine::ServiceClients>().gameShownChanged(!event->hidden);
    return EM_FALSE;
}

// settings.json beside the page, read once before the first scene loads: the page fetches it
// beside the program (Module.pawmendSettings, its status and text); a page that did not is asked
// with a synchronous request (the game cannot start without knowing its services). Its length in
// bytes, or -1 when the page has none; settingsCopy then copies it.
// JavaScript, which the C++ formatter would mangle:
// clang-format off
EM_JS(int, settingsFetch, (int maxBytes), {
    var answer = Module.pawmendSettings;
    delete Module.pawmendSettings;
    if (!answer) {
        var request = new XMLHttpRequest();
        try {
            request.open("GET", "settings.json", false);
            request.send(null);
        } catch (e) {
            return -1;
        }
        answer = {status: request.status, text: request.responseText};
    }
    if (answer.status !== 200) return -1;
    var text = answer.text;
    if (text.length > maxBytes) return maxBytes + 1;
    Module.pawmendSettingsText = text;
    return lengthBytesUTF8(text);
});
EM_JS(void, settingsCopy, (char* buffer, int size), {
    stringToUTF8(Module.pawmendSettingsText || "", buffer, size);
    delete Module.pawmendSettingsText;
});
// clang-format on

// What the phone's notch, rounded corners and system bars cover of the canvas, in CSS pixels
// (top, right, bottom, left): the page measures env(safe-area-inset-*) against the canvas's place.
// JavaScript, which the C++ formatter would mangle:
// clang-format off
EM_JS(void, canvasSafeAreaInsets, (float* insets), {
    var values = Module.pawmendSafeAreaInsets ? Module.pawmendSafeAreaInsets() : [0, 0, 0, 0];
    for (var i = 0; i < 4; ++i) HEAPF32[(insets >> 2) + i] = Number(values[i]) || 0;
});
// clang-format on

EM_BOOL onMouse(int eventType, const EmscriptenMouseEvent* event, void* frontEnd) {
    if (event->button != 0 && eventType != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    engine::PointerAction action = engine::PointerAction::Move;
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) action = engine::PointerAction::Down;
    if (eventType == EMSCRIPTEN_EVENT_MOUSEUP) action = engine::PointerAction::Up;
    const engine::vec2 point(static_cast<float>(event->targetX), static_cast<float>(event->targetY));
    static_cast<WebFrontEnd*>(frontEnd)->pushCanvasPointer(event->timestamp, action, point, 0);
    return EM_TRUE;
}

}  // namespace

WebFrontEnd::WebFrontEnd(PageParameters parameters) : parameters_(std::move(parameters)) {
    app_.log().redirect(console_);
}

WebFrontEnd::~WebFrontEnd() {
    if (window_) glfwDestroyWindow(window_);
    glfwTerminate();
}

bool WebFrontEnd::start() {
    engine::registerPlatformModules(app_);
    registerGameClasses(app_.classes());
    registerGameSounds(app_);
    declareGameSettings(app_.settingsSchema());
    if (!readSettings()) return false;
    app_.random().setSeed(engine::Random::freshSeed());
    app_.setStore(std::make_unique<engine::WebStore>(app_.log()));
    app_.module<engine::AudioSystem>().setMuted(parameters_.mute);
    if (parameters_.level) PrefManager::SetCurrentLevel(*parameters_.level);
    if (!openWindow()) return false;
    chooseRenderer();
    followCanvasSize();
    listenToCanvas();
    return loadScenes();
}

// The sound comes once the first frame is on screen, before any touch can unlock it: making its
// clips takes a slow phone a tenth of a second, which the first frame does not wait for.
void WebFrontEnd::startSound() {
    if (soundStarted_) return;
    soundStarted_ = true;
    app_.module<engine::AudioSystem>().setDevice(std::make_unique<engine::WebAudioDevice>());
}

// The scene renderer when it builds on this context, else a plain clear.
void WebFrontEnd::chooseRenderer() {
#ifdef PAWMEND_HAS_GL_RENDERER
    std::string problem;
    renderer_ = engine::gl::GlRenderer::create(engine::gl::ShaderDialect::Gles30, &problem);
    if (renderer_) {
        app_.setRenderer(renderer_.get());
        return;
    }
    app_.log().error("the renderer cannot run here (" + problem + "); the screen stays plain");
#endif
    app_.setRenderer(&clearRenderer_);
}

bool WebFrontEnd::readSettings() {
    const int length = settingsFetch(static_cast<int>(engine::Settings::kMaxFileBytes));
    if (length < 0) return true;  // no settings: every key at its default
    if (length > static_cast<int>(engine::Settings::kMaxFileBytes)) return fail("settings.json is larger than 64 KiB");
    std::string text(static_cast<size_t>(length) + 1, '\0');
    settingsCopy(text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    std::string problem;
    std::optional<engine::Settings> settings =
        engine::Settings::parse(text, "settings.json", app_.settingsSchema(), &problem);
    if (!settings) return fail(problem);
    app_.setSettings(std::move(*settings));
    return true;
}

bool WebFrontEnd::openWindow() {
    if (!glfwInit()) return fail("GLFW could not start");
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_ALPHA_BITS, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    const engine::vec2 size = canvasCssSize();
    window_ = glfwCreateWindow(static_cast<int>(size.x), static_cast<int>(size.y), "pawmend", nullptr, nullptr);
    if (!window_) return fail("this browser cannot make a WebGL2 context");
    glfwMakeContextCurrent(window_);
    return true;
}

engine::vec2 WebFrontEnd::canvasCssSize() const {
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size(kCanvasSelector, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool WebFrontEnd::loadScenes() {
    engine::SceneManager& scenes = app_.scenes();
    const std::string buildList = std::string(kScenesDirectory) + "/build.json";
    std::string problem;
    if (!scenes.openBuildList(buildList, &problem)) return fail(problem);
    int index = 0;
    if (!parameters_.scene.empty()) {
        index = scenes.buildIndexOf(parameters_.scene);
        if (index < 0) return fail("no scene " + engine::quotedText(parameters_.scene) + " in " + buildList);
    } else if (scenes.sceneCount() == 0) {
        return fail(buildList + ": the build list has no scenes");
    }
    if (!scenes.loadNow(index, &problem)) return fail(problem);
    app_.log().info("scene \"" + scenes.currentSceneName() + "\" loaded from " + scenes.currentFile());
    return true;
}

void WebFrontEnd::listenToCanvas() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_touchstart_callback(kCanvasSelector, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvasSelector, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvasSelector, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvasSelector, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvasSelector, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvasSelector, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kCanvasSelector, this, EM_TRUE, onMouse);
}

// The canvas's drawing buffer follows its laid-out size in device pixels (a rotated phone, a
// resized window, the page moved to a screen of another pixel ratio); the game's device follows
// its size at reference density.
void WebFrontEnd::followCanvasSize() {
    canvas_.cssSize = canvasCssSize();
    canvas_.devicePixelRatio = static_cast<float>(emscripten_get_device_pixel_ratio());
    const engine::vec2 buffer = canvas_.devicePixelSize();
    int elementWidth = 0;
    int elementHeight = 0;
    emscripten_get_canvas_element_size(kCanvasSelector, &elementWidth, &elementHeight);
    if (buffer != bufferSize_ || elementWidth != static_cast<int>(buffer.x) ||
        elementHeight != static_cast<int>(buffer.y)) {
        bufferSize_ = buffer;
        emscripten_set_canvas_element_size(kCanvasSelector, static_cast<int>(buffer.x), static_cast<int>(buffer.y));
#ifdef PAWMEND_HAS_GL_RENDERER
        if (renderer_) renderer_->setOutput({0, 0, 0, static_cast<int>(buffer.x), static_cast<int>(buffer.y)});
#endif
    }
    const engine::vec2 device = canvas_.gameDeviceSize();
    engine::Screen& screen = app_.screen();
    if (static_cast<int>(device.x) != screen.deviceWidth() || static_cast<int>(device.y) != screen.deviceHeight())
        screen.setDeviceSize(static_cast<int>(device.x), static_cast<int>(device.y));
    // The safe area's insets, in the game's device pixels.
    float css[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    canvasSafeAreaInsets(css);
    const float perCss = canvas_.laidOut() ? device.y / canvas_.cssSize.y : 0.0f;
    const engine::Screen::Insets insets{css[0] * perCss, css[1] * perCss, css[2] * perCss, css[3] * perCss};
    if (!(insets == screen.safeAreaInsets())) screen.setSafeAreaInsets(insets);
}

// The 3D view's pixels and multisampling follow the frame rate (AdaptiveResolution); its ceiling
// is its size with no budget: the screen's resolution, at most the drawing buffer's pixels. The
// time since the last frame is what the browser's pace shows of the GPU's work (negative: none).
void WebFrontEnd::adaptSceneView(double sinceLastFrame) {
#ifdef PAWMEND_HAS_GL_RENDERER
    if (!renderer_) return;
    sceneResolution_.addFrame(sinceLastFrame);
    const engine::Screen& screen = app_.screen();
    if (screen.targetFrameRate() > 0) sceneResolution_.setTargetFrameSeconds(1.0 / screen.targetFrameRate());
    const engine::gl::PixelSize output{static_cast<int>(bufferSize_.x), static_cast<int>(bufferSize_.y)};
    sceneResolution_.setCeiling(
        engine::gl::sceneViewSize({screen.width(), screen.height()}, output, renderer_->renderScale(), 0).pixels());
    renderer_->setScenePixelBudget(sceneResolution_.pixelBudget());
    renderer_->setSamples(sceneResolution_.multisampling() ? kMultisamples : 1);
#else
    (void)sinceLastFrame;
#endif
}

double WebFrontEnd::eventSeconds(double eventMs) const {
    const double nowMs = emscripten_get_now();
    return (std::isfinite(eventMs) && eventMs > 0.0 && eventMs <= nowMs ? eventMs : nowMs) / 1000.0;
}

void WebFrontEnd::pushCanvasPointer(double eventMs, engine::PointerAction action, engine::vec2 cssPoint,
                                    int pointerId) {
    const engine::Screen& screen = app_.screen();
    const std::optional<engine::vec2> point = canvas_.toScreen(
        cssPoint, engine::vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height())));
    if (point) stepper_.pushPointer(eventSeconds(eventMs), action, *point, pointerId);
}

void WebFrontEnd::pushKey(double eventMs, engine::Key key, bool down) {
    stepper_.pushKey(eventSeconds(eventMs), key, down);
}

int WebFrontEnd::frame() {
    const double nowMs = emscripten_get_now();
    stepper_.setTargetFrameRate(app_.screen().targetFrameRate());
    const int steps = stepper_.beginFrame(nowMs / 1000.0);
    if (steps == 0) return 0;
    followCanvasSize();
    while (stepper_.nextStep()) {
        app_.step(stepper_.stepSeconds());
        countPointerSamples();
    }
    if (!lastPictureDone()) return steps;
    // The time between drawn frames is what the browser's pace shows of the GPU's work.
    const double sinceLastDrawn = lastDrawnMs_ < 0.0 ? -1.0 : (nowMs - lastDrawnMs_) / 1000.0;
    lastDrawnMs_ = nowMs;
    adaptSceneView(sinceLastDrawn);
    app_.render();
#ifdef PAWMEND_HAS_GL_RENDERER
    if (renderer_) lastPicture_.mark();
#endif
    ++framesDrawn_;
    return steps;
}

bool WebFrontEnd::lastPictureDone() const {
#ifdef PAWMEND_HAS_GL_RENDERER
    return !renderer_ || lastPicture_.passed();
#else
    return true;
#endif
}

void WebFrontEnd::countPointerSamples() {
    for (const engine::PointerSample& sample : app_.input().pointerSamples()) {
        if (sample.action == engine::PointerAction::Down) ++tally_.downs;
        if (sample.action == engine::PointerAction::Move) ++tally_.moves;
        if (sample.action == engine::PointerAction::Up) ++tally_.ups;
        tally_.lastPosition = sample.position;
    }
}

bool WebFrontEnd::fail(std::string message) {
    error_ = std::move(message);
    return false;
}
