#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameClasses.h"
#include "clinic/Needle_Removal.h"
#include "petcare/Bugs.h"
#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/SoapFoam.h"
#include "petcare/StationProgress.h"
#include "petcare/StationToolBar.h"
#include "platform/core/App.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiElement.h"

namespace pawmend::testing {

// Plays the real station scene (scenes/station.json from the build list) through pointer input
// only: taps on the tool bar, and presses and drags aimed at the targets' places on the screen,
// re-aimed on every frame because the camera may orbit.
class StationScenePlay {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // Only keeps the reference, so it can be built before the game classes are registered; they
    // must be registered by the time start() loads the scene.
    explicit StationScenePlay(engine::App& app) : app_(app) {}

    bool start() {
        std::string problem;
        // The list has to be open before buildIndexOf() can find the station in it; || stops at
        // the first failure, whose text is in `problem`.
        if (!app_.scenes().openBuildList(std::string(PAWMEND_SOURCE_DIR) + "/scenes/build.json", &problem) ||
            !app_.scenes().loadNow(app_.scenes().buildIndexOf("station"), &problem)) {
            ADD_FAILURE() << problem;
            return false;
        }
        frames(1);
        return hub() && registry() && progress();
    }

    // Asked for on each call and not kept, because one test can load the station more than once.
    InputManager* hub() const { return InputManager::Instance(); }
    GameManager* registry() const { return GameManager::Instance(); }
    StationProgress* progress() const { return StationProgress::Instance(); }
    const StationProgress::Treatments& treatments() const { return progress()->treatments(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) app_.frame(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame: 2.1 s is 126 frames, even if the division lands just
    // under 126.
    void runFor(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

    engine::vec2 screenOf(engine::vec3 world) const {
        engine::Camera* camera = engine::Camera::main(app_);
        return camera ? engine::vec2(camera->worldToScreenPoint(world, app_.screen())) : engine::vec2(0.0f);
    }

    // `tool` is an index into the bar's buttons. A failed check ends only this call, and the
    // caller carries on without the tap.
    void tapTool(int tool) {
        engine::SceneObject* bar = app_.findObject("Canvas/ToolBar");
        auto* tools = bar ? bar->getComponent<StationToolBar>() : nullptr;
        ASSERT_TRUE(tools && tool < static_cast<int>(tools->buttons.size()));
        const engine::vec2 at = tools->buttons[static_cast<size_t>(tool)]->screenRect().centre();
        app_.input().pushPointer(engine::PointerAction::Down, at);
        frames(1);
        app_.input().pushPointer(engine::PointerAction::Up, at);
        frames(1);
    }

    // A press `offset` pixels from where `target` is on the screen, then drag frames on the
    // target (re-aimed each frame, wiggling a pixel) until `done` holds or `maxFrames` pass.
    template <class Done>
    bool dragOnto(engine::vec3 target, engine::vec2 offset, Done done, int maxFrames = 120, bool lift = true) {
        engine::vec2 at = screenOf(target);
        app_.input().pushPointer(engine::PointerAction::Down, at + offset);
        frames(1);
        for (int i = 0; i < maxFrames && !done(); ++i) {
            at = screenOf(target);
            app_.input().pushPointer(engine::PointerAction::Move, at + engine::vec2(static_cast<float>(i % 2), 0.0f));
            frames(1);
        }
        const bool ok = done();
        if (lift) {
            app_.input().pushPointer(engine::PointerAction::Up, at);
            frames(1);
        }
        return ok;
    }
    // A finger held at screen point `at` (pressed 20 pixels below it, then one drag event a frame
    // there) for `seconds`, then lifted: off the middle it turns the camera round the cat.
    void holdAt(engine::vec2 at, double seconds) {
        app_.input().pushPointer(engine::PointerAction::Down, at - engine::vec2(0.0f, 20.0f));
        frames(1);
        const int count = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < count; ++i) {
            app_.input().pushPointer(engine::PointerAction::Move, at + engine::vec2(static_cast<float>(i % 2), 0.0f));
            frames(1);
        }
        app_.input().pushPointer(engine::PointerAction::Up, at);
        frames(1);
    }
    void tap(engine::vec3 target, int heldFrames = 2) {
        const engine::vec2 at = screenOf(target);
        app_.input().pushPointer(engine::PointerAction::Down, at);
        frames(heldFrames);
        app_.input().pushPointer(engine::PointerAction::Up, at);
        frames(1);
    }

    std::vector<SoapFoam*> foam() const {
        std::vector<SoapFoam*> spots;
        for (const auto& spot : registry()->bubbleList) spots.push_back(spot.get());
        return spots;
    }
    std::vector<Bugs*> bugs() const { return registry()->currentPet->getComponentsInChildren<Bugs>(true); }
    std::vector<Needle_Removal*> needles() const {
        return registry()->currentPet->getComponentsInChildren<Needle_Removal>(true);
    }
    // Given in the cat's own space, so it follows the pet's placement.
    engine::vec3 syringeTarget() const { return point("PetRoot/Cat", {0.12f, 0.16f, -0.28f}); }
    engine::vec3 bugPatch() const { return point("PetRoot/Cat/BugParent", {0, 0, 0}); }

    // The treatments in turn, each through the tool bar (the syringe is the starting tool).
    bool inject() {
        dragOnto(
            syringeTarget(), {0, 60}, [] { return false; }, 20);
        runFor(0.5);
        return treatments().injected;
    }
    bool soap() {
        tapTool(StationToolBar::Sponge);
        runFor(0.4);
        for (SoapFoam* spot : foam())
            dragOnto(
                spot->transform().position(), {0, 50}, [spot] { return spot->isClicked; }, 60);
        return treatments().foamLit.done == treatments().foamLit.total;
    }
    bool rinse() {
        tapTool(StationToolBar::Shower);
        frames(2);
        for (SoapFoam* spot : foam()) {
            dragOnto(
                spot->transform().position(), {0, 50}, [spot] { return !spot->isClicked; }, 60);
        }
        runFor(0.8);
        return treatments().washed;
    }
    bool hunt() {
        tapTool(StationToolBar::Glass);
        frames(2);
        InputManager* h = hub();
        dragOnto(
            bugPatch(), {-120, 60}, [h] { return h->stateMachine->CurrentState() == h->parasitic.get(); }, 120);
        runFor(0.4);
        for (Bugs* bug : bugs()) {
            for (int attempt = 0; attempt < 3 && !bug->released(); ++attempt) tap(bug->transform().position());
        }
        return treatments().parasitesDone();
    }
    bool pullNeedles() {
        tapTool(StationToolBar::Needles);
        runFor(2.1);
        for (Needle_Removal* needle : needles()) {
            // From the side towards the screen's middle, so that the press is on the screen.
            const engine::vec3 at = needle->transform().position();
            const float side = screenOf(at).x > app_.screen().width() * 0.5f ? -160.0f : 160.0f;
            for (int attempt = 0; attempt < 3 && !needle->removed; ++attempt) {
                dragOnto(
                    at, {side, 0}, [needle] { return needle->removed; }, 180);
            }
        }
        return treatments().needlesDone();
    }

private:
    // A missing object gives the world origin, so the drag goes astray and the treatment's result
    // shows it.
    engine::vec3 point(const std::string& path, engine::vec3 local) const {
        engine::SceneObject* found = app_.findObject(path);
        return found ? found->transform().transformPoint(local) : engine::vec3(0.0f);
    }

    engine::App& app_;
};

}  // namespace pawmend::testing
