/*
 * Turns the present state of the game into one reading: the stage, the kind of touch wanted, the
 * screen points to touch, or what is being waited for. The current scene picks a reader, and in
 * the clinic the level's state picks between scars and decals. These readers share a pattern: look
 * for targets, hold back until the camera is ready, then project the targets to the screen; with
 * no targets left they hand over to readFinishPanel. Camera rest and the panel's settling are
 * counted in readings, not seconds, so the length of those waits depends on how often read() is
 * called.
 */
#include "app/autoplay/TargetReader.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "clinic/BloodArea.h"
#include "clinic/DecalDetector.h"
#include "clinic/MoveObjectOnGround.h"
#include "clinic/Needle_Removal.h"
#include "clinic/ScarDetector.h"
#include "platform/core/App.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"
#include "rescue/GamemanaVok.h"
#include "rescue/RopeMaterial.h"
#include "rescue/TouchControllerCutter.h"
#include "shell/BuildIndices.h"
#include "shell/CanvasTovik.h"
#include "shell/Manager.h"
#include "shell/UiManager.h"

namespace {

using engine::SceneObject;
using engine::vec2;
using engine::vec3;

// Works on a copy, so the stage, kind, variant and target count filled in so far survive. Clearing
// the points keeps a waiting reading from carrying places to touch.
TargetReading waiting(TargetReading reading, std::string what) {
    reading.action = TargetReading::Action::wait;
    reading.points.clear();
    reading.waitingFor = std::move(what);
    return reading;
}

// The objects of every active component of class T whose object carries `tag` (any tag when empty).
template <class T>
std::vector<SceneObject*> activeTargets(engine::App& app, std::string_view tag) {
    std::vector<SceneObject*> objects;
    for (T* component : app.findComponents<T>()) {
        if (tag.empty() || component->object().compareTag(tag)) objects.push_back(&component->object());
    }
    return objects;
}

// The button a player would take as "next" on a panel: the one bound to going on, else the first
// in hierarchy order (the tailor's BACK before its AGAIN).
engine::Button* nextButtonOn(SceneObject& panel) {
    std::vector<engine::Button*> buttons;
    // A depth-first walk with its own stack. An inactive object is dropped together with
    // everything below it, so buttons on hidden parts of the panel are not candidates.
    std::vector<SceneObject*> pending{&panel};
    while (!pending.empty()) {
        SceneObject* object = pending.back();
        pending.pop_back();
        if (!object->activeInHierarchy()) continue;
        for (engine::Button* button : object->getComponents<engine::Button>()) {
            if (button->enabled()) buttons.push_back(button);
        }
        const auto& children = object->transform().children();
        // Pushed last to first, so the first child is popped first and the buttons come out in
        // hierarchy order, which the fallback to the first button depends on.
        for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back(&(*child)->object());
    }
    for (engine::Button* button : buttons) {
        if (button->operation == "GoNextLevel" || button->operation == "IncreaseLevel") return button;
    }
    return buttons.empty() ? nullptr : buttons.front();
}

// "golden dog" for the object "ScarDogGolden": the words after "Dog" in the dog's name, in lower
// case; the whole name when it has no such words.
std::string dogName(const SceneObject* dog) {
    if (!dog) return "";
    const std::string& name = dog->name();
    const size_t at = name.find("Dog");
    // Nothing follows "Dog" in a name such as "ScarDog", so the name is returned unchanged.
    if (at == std::string::npos || at + 3 >= name.size()) return name;
    std::string words;
    for (char c : name.substr(at + 3)) {
        // A capital starts a new word, except at the very beginning: "ScarDogGoldenBrown" gives
        // "golden brown dog". The casts matter because the character functions are undefined for
        // negative char values.
        if (std::isupper(static_cast<unsigned char>(c)) && !words.empty()) words += ' ';
        words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return words + " dog";
}

}  // namespace

// Forgets what was carried over from earlier readings, so the camera and the panel have to prove
// themselves still and settled again.
void TargetReader::reset() {
    lastCameraPosition_.reset();
    lastCameraRotation_.reset();
    cameraRestReadings_ = 0;
    panelOpenReadings_ = 0;
    ads_.reset();
}

TargetReading TargetReader::read() {
    camera_ = engine::Camera::main(app_);  // once per reading: finding it walks every component
    // Must come before readGame, whose readers ask whether the camera is at rest and need this
    // reading counted.
    watchCamera();
    std::optional<TargetReading> ad = ads_.read();
    // Read even when an ad is showing: the ad's reading borrows the kind and variant from it, and
    // the finish panel's count keeps up to date.
    TargetReading game = readGame();
    if (!ad) return game;
    ad->kind = game.kind;  // the level behind the ad
    ad->variant = game.variant;
    return *ad;
}

TargetReading TargetReader::readGame() {
    const int scene = app_.scenes().currentBuildIndex();
    if (scene == kRescueBuildIndex) return readRope();
    if (scene == kClinicBuildIndex) return readClinic();
    if (app_.scenes().currentSceneName() == "tailor") return readTailor();
    TargetReading reading;
    reading.stage = "loading";
    return waiting(reading, "a game scene (the clinic, the rope scene or the tailor's table)");
}

TargetReading TargetReader::readClinic() {
    TargetReading reading;
    reading.stage = "loading";
    Manager* director = app_.findComponent<Manager>();
    MoveObjectOnGround* controller = app_.findComponent<MoveObjectOnGround>();
    if (!director || !controller) return waiting(reading, "the clinic's level director and tool controller");
    // The game state is static and exists without a director, so it is not consulted until the
    // director reports that it has started.
    if (!director->startCheck) return waiting(reading, "the level director to pick the level");
    switch (Manager::gameState) {
        case GameStates::rope:
            reading.kind = LevelKind::rope;
            return waiting(reading, "the rope scene to load");
        case GameStates::decal:
            return readDecal(*controller);
        case GameStates::scar:
            break;
    }
    return readScar(*controller);
}

TargetReading TargetReader::readScar(MoveObjectOnGround& controller) {
    TargetReading reading;
    reading.kind = LevelKind::scar;
    reading.variant = dogName(controller.currentCharacter.get());
    UiManager* screens = app_.findComponent<UiManager>();
    SceneObject* panel = screens ? screens->finishLevelCanvas.get() : nullptr;
    // An open finish panel wins over whichever tool is still selected, so no more touches are
    // aimed at the dog behind it.
    if (panel && panel->activeInHierarchy()) return readFinishPanel(reading, panel);

    std::vector<SceneObject*> targets;
    engine::Transform* anchor = nullptr;
    int spikesLeft = 0;
    // The selected tool decides the stage, the gesture, which objects count as targets and which
    // view the camera must reach first.
    switch (MoveObjectOnGround::state) {
        case STT::razor:
            reading.stage = "razor";
            reading.action = TargetReading::Action::rub;
            targets = activeTargets<ScarDetector>(app_, "scarDetect");
            anchor = controller.camPosScar.get();
            break;
        case STT::cotton:
            reading.stage = "cotton";
            reading.action = TargetReading::Action::wipe;
            targets = activeTargets<BloodArea>(app_, "blood");
            anchor = controller.camPosCotton.get();
            break;
        case STT::spike:
            reading.stage = "spike";
            reading.action = TargetReading::Action::pull;
            // Only the enabled spike can be pulled, but every spike still in counts as left, so a
            // pull ends when its spike comes out even though the next one takes its place.
            for (Needle_Removal* spike : app_.findComponents<Needle_Removal>()) {
                if (spike->removed) continue;
                ++spikesLeft;
                if (spike->skinned && spike->skinned->enabled()) targets.push_back(&spike->object());
            }
            anchor = controller.camPosSpike.get();
            // With the spike tool selected but no spike enabled there is nothing to pull, so this
            // is read like the gauze stage, waiting for the finish panel.
            if (targets.empty()) {
                reading.stage = "gauze";
                return readFinishPanel(reading, panel);
            }
            break;
        case STT::gauze:
        case STT::empty:
            reading.stage = "gauze";
            return readFinishPanel(reading, panel);
    }
    // With four spikes still in and one enabled, there is one target but targetsLeft is 4; it
    // drops to 3 when that spike is out.
    reading.targetsLeft = reading.stage == "spike" ? spikesLeft : static_cast<int>(targets.size());
    // Tested before the camera, and the message further down relies on it, since it names
    // targets.front().
    if (targets.empty()) return waiting(reading, "the next stage (no " + reading.stage + " target is left)");
    // Both tests are needed: a camera still resting at the previous tool's view is at rest but in
    // the wrong place, and one passing through the anchor is not at rest.
    if (!cameraAtRest() || !cameraAt(anchor))
        return waiting(reading, "the camera to reach the " + reading.stage + " view");
    for (SceneObject* target : targets) {
        // Targets outside the usable screen area give no point but still count in targetsLeft, so
        // the points can be fewer than the targets.
        if (std::optional<vec2> point = toScreen(aimPoint(*target))) reading.points.push_back(*point);
    }
    if (reading.points.empty())
        return waiting(reading, std::to_string(targets.size()) + " " + reading.stage +
                                    " targets left, none on screen (first: " + targets.front()->path() + ")");
    return reading;
}

TargetReading TargetReader::readDecal(MoveObjectOnGround& controller) {
    TargetReading reading;
    reading.kind = LevelKind::decal;
    reading.stage = "decal";
    reading.variant = dogName(controller.currentCharacter.get());
    UiManager* screens = app_.findComponent<UiManager>();
    SceneObject* panel = screens ? screens->finishLevelCanvas.get() : nullptr;
    const std::vector<SceneObject*> marks = activeTargets<DecalDetector>(app_, "");
    reading.targetsLeft = static_cast<int>(marks.size());
    // Either sign ends the rubbing: no active mark is left, or the panel is already open. If the
    // marks are gone but the panel is still closed, the reading waits for it.
    if (marks.empty() || (panel && panel->activeInHierarchy())) return readFinishPanel(reading, panel);
    if (!cameraAtRest() || !cameraAt(controller.camPosDecal.get()))
        return waiting(reading, "the camera to reach the decal view");
    reading.action = TargetReading::Action::rub;
    for (SceneObject* mark : marks) {
        if (std::optional<vec2> point = toScreen(aimPoint(*mark))) reading.points.push_back(*point);
    }
    if (reading.points.empty())
        return waiting(reading, std::to_string(marks.size()) +
                                    " decal marks left, none on screen (first: " + marks.front()->path() + ")");
    return reading;
}

TargetReading TargetReader::readRope() {
    TargetReading reading;
    reading.kind = LevelKind::rope;
    reading.stage = "rope";
    GamemanaVok* director = GamemanaVok::manager.get();
    if (!director) return waiting(reading, "the rope director");
    // Level value 0 is the turtle and any other value the dolphin; the same test picks the list of
    // ropes.
    reading.variant = director->LevelValue == 0 ? "turtle" : "dolphin";
    const RopeList& ropes = director->LevelValue == 0 ? director->TurtleRopes : director->DolphinRopes;
    std::vector<RopeMaterial*> uncut;
    for (const engine::Ref<RopeMaterial>& rope : ropes) {
        // Empty references are skipped, and a rope counts as uncut only while its Kesilebilir flag
        // is set.
        if (rope && rope->Kesilebilir) uncut.push_back(rope.get());
    }
    reading.targetsLeft = static_cast<int>(uncut.size());
    if (uncut.empty()) {
        CanvasTovik* screens = CanvasTovik::instance.get();
        return readFinishPanel(reading, screens ? screens->finishLevelCanvas.get() : nullptr);
    }
    // There is no anchor to compare with here, so a still camera is enough.
    if (!cameraAtRest()) return waiting(reading, "the camera to come to rest");

    // The scissors cut where a ray through a point 395 px above the finger meets the scene, so the
    // finger goes that far below a segment. Of each rope, the segment nearest the camera (the one
    // in front, not behind the animal) whose finger point is on screen.
    const engine::Camera* camera = camera_;
    if (!camera) return waiting(reading, "a main camera");
    std::string unreachable;
    for (RopeMaterial* rope : uncut) {
        std::optional<vec2> best;
        float bestDepth = 0.0f;
        for (engine::Transform* child : rope->transform().children()) {
            SceneObject& segment = child->object();
            if (!segment.activeInHierarchy() || !segment.compareTag("Kesilebilir")) continue;
            const vec3 screen = camera->worldToScreenPoint(aimPoint(segment), app_.screen());
            const vec2 finger = vec2(screen.x, screen.y - TouchControllerCutter::kRayAboveFinger);
            // The segment must lie in front of the camera, and both it and the finger's place must
            // be on the screen. Screen y grows upwards: with the 395 px offset a segment at y 900
            // puts the finger at 505, while one at y 300 would need -95 and is skipped.
            if (screen.z <= 0.0f || !onScreen(vec2(screen)) || !onScreen(finger)) continue;
            if (!best || screen.z < bestDepth) {
                best = finger;
                bestDepth = screen.z;
            }
        }
        // A rope adds at most one point. The first rope without one is remembered, but its name is
        // used only if no rope at all could be reached.
        if (best)
            reading.points.push_back(*best);
        else if (unreachable.empty())
            unreachable = rope->object().path();
    }
    if (reading.points.empty())
        return waiting(reading, std::to_string(uncut.size()) +
                                    " ropes left, no cuttable segment reachable (first: " + unreachable + ")");
    reading.action = TargetReading::Action::cut;
    return reading;
}

TargetReading TargetReader::readTailor() {
    TargetReading reading = tailor_.read(cameraAtRest());
    // The tailor's reading is taken first even when the cutting is finished, because the finish
    // reading is built on top of it.
    if (tailor_.finished()) return readFinishPanel(reading, tailor_.finishPanel());
    // While cutting goes on the count is held at zero, so a panel opened afterwards has to settle
    // from the start.
    panelOpenReadings_ = 0;
    return reading;
}

TargetReading TargetReader::readFinishPanel(TargetReading reading, SceneObject* panel) {
    if (!panel || !panel->activeInHierarchy()) {
        panelOpenReadings_ = 0;
        return waiting(reading, "the finish panel");
    }
    // Set before the waits below, so a panel still settling already reads as stage "finish".
    // TailorRun::play therefore also asks whether the reading touches before it calls the run
    // completed.
    reading.stage = "finish";
    reading.targetsLeft = 0;
    // The count goes up first, so if the limit were 3, the first two readings with the panel open
    // would wait and the third would go on. A closed panel sets it back to zero.
    if (++panelOpenReadings_ < kPanelOpenReadings) return waiting(reading, "the finish panel to settle");
    engine::Button* offer = ads_.offerToTake(*panel);
    // An offer picked by the ad reader goes before the ordinary next button.
    engine::Button* button = offer ? offer : nextButtonOn(*panel);
    if (!button) return waiting(reading, "a button on the finish panel " + panel->path());
    engine::UiElement* element = button->object().getComponent<engine::UiElement>();
    // The button's object may have no UI element of its own, in which case one among its children
    // gives the rectangle to press.
    if (!element) element = button->object().getComponentInChildren<engine::UiElement>();
    if (!element) return waiting(reading, "a UI element to press on the button " + button->object().path());
    const vec2 centre = element->screenRect().centre();
    if (!onScreen(centre)) return waiting(reading, "the finish button " + button->object().path() + " on screen");
    reading.action = TargetReading::Action::tap;
    reading.points = {centre};
    return reading;
}

void TargetReader::watchCamera() {
    const engine::Camera* camera = camera_;
    if (!camera) {
        // Without a camera there is nothing to compare with next time, so the run of still
        // readings is broken.
        lastCameraPosition_.reset();
        lastCameraRotation_.reset();
        cameraRestReadings_ = 0;
        return;
    }
    const vec3 position = camera->transform().position();
    const engine::quat rotation = camera->transform().rotation();
    // Compares with the previous reading, so the first one after a reset is never still. Position
    // and rotation are set and cleared together, which is why testing one covers both. The
    // absolute value is needed because a quaternion and its negative are the same rotation.
    const bool still = lastCameraPosition_ && glm::length(position - *lastCameraPosition_) < 1e-5f &&
                       std::abs(glm::dot(rotation, *lastCameraRotation_)) > 1.0f - 1e-7f;
    cameraRestReadings_ = still ? cameraRestReadings_ + 1 : 0;
    lastCameraPosition_ = position;
    lastCameraRotation_ = rotation;
}

bool TargetReader::cameraAt(const engine::Transform* anchor) const {
    const engine::Camera* camera = camera_;
    // With no anchor set there is no view to wait for, so the answer is yes instead of an endless
    // wait.
    if (!anchor || !camera) return true;
    // Looser than the rest test: the camera may be up to 0.001 units away, and a dot product of
    // 0.9999 allows a turn of about 1.6 degrees.
    return glm::length(camera->transform().position() - anchor->position()) < 1e-3f &&
           std::abs(glm::dot(camera->transform().rotation(), anchor->rotation())) > 0.9999f;
}

std::optional<vec2> TargetReader::toScreen(vec3 worldPoint) const {
    const engine::Camera* camera = camera_;
    if (!camera) return std::nullopt;
    const vec3 screen = camera->worldToScreenPoint(worldPoint, app_.screen());
    // The depth is tested as well, because a point behind the camera can still project to
    // coordinates inside the screen.
    if (screen.z <= 0.0f || !onScreen(vec2(screen))) return std::nullopt;
    return vec2(screen);
}

bool TargetReader::onScreen(vec2 point) const {
    const float width = static_cast<float>(app_.screen().width());
    const float height = static_cast<float>(app_.screen().height());
    // The margin applies on all four sides and its edge is included: on a screen 1080 wide, x may
    // run from kEdgeMargin to 1080 - kEdgeMargin.
    return point.x >= kEdgeMargin && point.y >= kEdgeMargin && point.x <= width - kEdgeMargin &&
           point.y <= height - kEdgeMargin;
}

vec3 TargetReader::aimPoint(const SceneObject& object) {
    // The collider's centre is in the object's own space and may lie away from its origin. For an
    // unrotated, unscaled object at (5, 0, 0), a centre of (0, 1, 0) gives (5, 1, 0).
    if (const auto* collider = object.getComponent<engine::Collider>())
        return object.transform().transformPoint(collider->center);
    return object.transform().position();
}
