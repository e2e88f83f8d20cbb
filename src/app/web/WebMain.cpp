// The browser program: the page passes its URL's parameters as the command line (?level=3 is
// --level=3), the front end starts, and the browser calls one frame per animation frame (which
// runs the game's steps that are due and draws, or does nothing until one is).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/web/TouchGuide.h"
#include "app/web/WebFrontEnd.h"
#include "petcare/StationToolBar.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/log/ConsoleSink.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiAnchor.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"
#include "services/AdsManager_A.h"
#include "shell/PrefManager.h"

namespace {

std::unique_ptr<WebFrontEnd> frontEnd;
// On only when a test asks for it: it reads the game before every frame to guide a finger.
std::unique_ptr<TouchGuide> touchGuide;

// The page's callbacks (index.html): the loading indicator goes, or says why the game cannot start.
// JavaScript, which the C++ formatter would mangle:
// clang-format off
EM_JS(void, tellPageFirstFrameDrawn, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
EM_JS(void, tellPageStartProblem, (const char* message), {
    if (Module.onStartProblem) Module.onStartProblem(UTF8ToString(message));
});
// clang-format on

void runFrame() {
    static bool firstFrameTold = false;
    // The sound waits until the first frame is on screen (an animation frame after it).
    if (firstFrameTold) frontEnd->startSound();
    if (frontEnd->frame() == 0) return;
    if (touchGuide) touchGuide->look();
    if (!firstFrameTold && frontEnd->framesDrawn() > 0) {
        firstFrameTold = true;
        tellPageFirstFrameDrawn();
    }
}

void reportStartProblem(const std::string& message) {
    engine::ConsoleSink::print(engine::LogLevel::Error, "pawmend: " + message);
    tellPageStartProblem(message.c_str());
}

}  // namespace

// What reached the game, and the saved level, for the page and its browser test.
extern "C" {
EMSCRIPTEN_KEEPALIVE int pawmend_frames_drawn() { return frontEnd ? static_cast<int>(frontEnd->framesDrawn()) : 0; }
// The game's steps so far, and those dropped as the game slowed down (more than four due in a frame).
EMSCRIPTEN_KEEPALIVE double pawmend_steps_run() {
    return frontEnd ? static_cast<double>(frontEnd->stepper().stepsRun()) : 0.0;
}
EMSCRIPTEN_KEEPALIVE double pawmend_steps_dropped() {
    return frontEnd ? static_cast<double>(frontEnd->stepper().stepsDropped()) : 0.0;
}
EMSCRIPTEN_KEEPALIVE int pawmend_pointer_downs() { return frontEnd ? frontEnd->pointerTally().downs : 0; }
EMSCRIPTEN_KEEPALIVE int pawmend_pointer_moves() { return frontEnd ? frontEnd->pointerTally().moves : 0; }
// Whether the primary pointer (the mouse's left button or the first finger) is held, as the game sees it.
EMSCRIPTEN_KEEPALIVE int pawmend_pointer_held() { return frontEnd && frontEnd->app().input().pointerHeld() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int pawmend_pointer_ups() { return frontEnd ? frontEnd->pointerTally().ups : 0; }
EMSCRIPTEN_KEEPALIVE float pawmend_pointer_x() { return frontEnd ? frontEnd->pointerTally().lastPosition.x : 0.0f; }
EMSCRIPTEN_KEEPALIVE float pawmend_pointer_y() { return frontEnd ? frontEnd->pointerTally().lastPosition.y : 0.0f; }
EMSCRIPTEN_KEEPALIVE int pawmend_screen_width() { return frontEnd ? frontEnd->app().screen().width() : 0; }
EMSCRIPTEN_KEEPALIVE int pawmend_screen_height() { return frontEnd ? frontEnd->app().screen().height() : 0; }
EMSCRIPTEN_KEEPALIVE int pawmend_device_width() { return frontEnd ? frontEnd->app().screen().deviceWidth() : 0; }
EMSCRIPTEN_KEEPALIVE int pawmend_device_height() { return frontEnd ? frontEnd->app().screen().deviceHeight() : 0; }
#ifdef PAWMEND_HAS_GL_RENDERER
// The 3D view in the last frame: its pixels and its multisampling (the frame-rate script's table).
EMSCRIPTEN_KEEPALIVE int pawmend_scene_view_pixels() {
    const engine::gl::GlRenderer* renderer = frontEnd ? frontEnd->renderer() : nullptr;
    return renderer ? static_cast<int>(renderer->lastSceneViewSize().pixels()) : 0;
}
EMSCRIPTEN_KEEPALIVE int pawmend_scene_view_samples() {
    const engine::gl::GlRenderer* renderer = frontEnd ? frontEnd->renderer() : nullptr;
    return renderer ? renderer->samples() : 0;
}
#endif
// The scene loaded now, by its name ("clinic", "rescue", "tailor").
EMSCRIPTEN_KEEPALIVE const char* pawmend_scene_name() {
    static std::string name;
    name = frontEnd ? frontEnd->app().scenes().currentSceneName() : std::string();
    return name.c_str();
}
// The centre of the UI element at `path` (a scene path such as "Canvas/TailorButton") in game
// pixels, origin bottom-left: axis 0 is x, 1 is y; -1 when there is no such element.
EMSCRIPTEN_KEEPALIVE float pawmend_element_centre(const char* path, int axis) {
    engine::SceneObject* object = frontEnd && path ? frontEnd->app().findObject(path) : nullptr;
    const auto* element = object ? object->getComponent<engine::UiElement>() : nullptr;
    if (!element || !object->activeInHierarchy()) return -1.0f;
    const engine::vec2 centre = element->screenRect().centre();
    return axis == 0 ? centre.x : centre.y;
}
// The screen's layout for the layout test: the resolution, the safe area and the banner's slot,
// and every anchored element on screen with what it covers, as JSON ({"screen": [w, h], "safe":
// [minX, minY, maxX, maxY], "slot": [...], "boxes": [{"path", "rect", "banner"}]}; game pixels,
// origin bottom-left).
EMSCRIPTEN_KEEPALIVE const char* pawmend_ui_layout() {
    static std::string text;
    if (!frontEnd) return "";
    engine::App& app = frontEnd->app();
    const engine::Screen& screen = app.screen();
    const float scale = std::min(static_cast<float>(screen.width()) / engine::Screen::kReferenceWidth,
                                 static_cast<float>(screen.height()) / engine::Screen::kReferenceHeight);
    const auto rect = [](const engine::UiRect& r) {
        return nlohmann::json::array({r.min.x, r.min.y, r.max.x, r.max.y});
    };
    const engine::UiRect layout = engine::UiAnchor::layoutArea(screen, scale, app.ui().bannerSlotKept());
    const engine::UiRect slot = engine::UiAnchor::layoutArea(screen, scale, true, true);
    nlohmann::json boxes = nlohmann::json::array();
    for (const engine::UiSystem::AnchoredBox& box : app.ui().anchoredBoxes())
        boxes.push_back(
            {{"path", box.anchor->object().path()}, {"rect", rect(box.rect)}, {"banner", box.anchor->bannerSlot}});
    text = nlohmann::json({{"screen", {screen.width(), screen.height()}},
                           {"safe", rect({layout.min, slot.max})},
                           {"slot", app.ui().bannerSlotKept() ? rect(slot) : nlohmann::json()},
                           {"boxes", boxes}})
               .dump();
    return text.c_str();
}
// Shows the banner wherever the game is (the ad manager's ShowBanner, as a finish panel does):
// 1 when the ads are on (the settings give their keys), else 0.
EMSCRIPTEN_KEEPALIVE int pawmend_show_banner() {
    AdsManager_A* ads = AdsManager_A::Instance.get();
    if (!ads || !ads->adsOn()) return 0;
    ads->ShowBanner();
    return 1;
}
// The station's lit tool (0 syringe, 1 sponge, 2 shower, 3 glass, 4 needles), -1 for none or
// outside the station.
EMSCRIPTEN_KEEPALIVE int pawmend_station_tool() {
    const StationToolBar* tools = frontEnd ? frontEnd->app().findComponent<StationToolBar>() : nullptr;
    return tools ? tools->activeTool() : -1;
}
// The sound and vibration switches as the game holds them (1 on, 0 off).
EMSCRIPTEN_KEEPALIVE int pawmend_sound_on() {
    return frontEnd && frontEnd->app().module<engine::AudioSystem>().soundOn() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int pawmend_vibration_on() {
    return frontEnd && frontEnd->app().module<engine::AudioSystem>().vibrationOn() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int pawmend_saved_level() { return frontEnd ? PrefManager::GetCurrentLevel() : -1; }
EMSCRIPTEN_KEEPALIVE void pawmend_save_level(int level) {
    if (frontEnd) PrefManager::SetCurrentLevel(level);
}

// The touch guide: where a finger should go next, in game pixels (origin bottom-left). The browser
// test sends the points as real touches, one move per frame.
EMSCRIPTEN_KEEPALIVE void pawmend_guide_start() {
    if (frontEnd && !touchGuide) touchGuide = std::make_unique<TouchGuide>(frontEnd->app());
}
EMSCRIPTEN_KEEPALIVE int pawmend_guide_plan() {
    return touchGuide ? static_cast<int>(touchGuide->planGesture().path.size()) : 0;
}
EMSCRIPTEN_KEEPALIVE float pawmend_guide_x(int index) {
    if (!touchGuide || index < 0 || index >= static_cast<int>(touchGuide->gesture().path.size())) return 0.0f;
    return touchGuide->gesture().path[static_cast<size_t>(index)].x;
}
EMSCRIPTEN_KEEPALIVE float pawmend_guide_y(int index) {
    if (!touchGuide || index < 0 || index >= static_cast<int>(touchGuide->gesture().path.size())) return 0.0f;
    return touchGuide->gesture().path[static_cast<size_t>(index)].y;
}
EMSCRIPTEN_KEEPALIVE int pawmend_guide_still_wanted() { return touchGuide && touchGuide->gestureStillWanted() ? 1 : 0; }
// "razor", "cotton", "spike", "gauze", "decal", "rope", "cut", "finish", "loading"; in the station its
// treatments: "syringe", "foam", "rinse", "glass", "fleas", "needles", "finish"
EMSCRIPTEN_KEEPALIVE const char* pawmend_guide_stage() { return touchGuide ? touchGuide->stage().c_str() : ""; }
}

int main(int argc, char** argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    PageParameters parameters = PageParameters::parse(args);
    if (!parameters.ok()) {
        reportStartProblem(parameters.error);
        return 2;
    }
    frontEnd = std::make_unique<WebFrontEnd>(std::move(parameters));
    if (!frontEnd->start()) {
        reportStartProblem(frontEnd->error());
        frontEnd.reset();
        return 2;
    }
    // 0 frames per second: the browser's animation frames set the pace. The front end lives on
    // after main returns; the page keeps the runtime alive.
    emscripten_set_main_loop(runFrame, 0, 0);
    return 0;
}
