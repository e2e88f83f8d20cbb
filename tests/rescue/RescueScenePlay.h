#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameClasses.h"
#include "platform/core/App.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/UiElement.h"
#include "rescue/GamemanaVok.h"
#include "rescue/RopeMaterial.h"
#include "shell/PrefManager.h"
#include "support/TempFolder.h"

namespace pawmend::testing {

// Plays the real rope scene (scenes/rescue.json) through pointer input only. The build list is a
// temporary one: a one-object stand-in for the clinic at index 0 and the real rope scene at index
// 1, so these tests see the rope scene and nothing of the clinic's.
class RescueScenePlay {
public:
    static constexpr int kTurtle = 0;
    static constexpr int kDolphin = 1;
    static constexpr float kRayAboveFinger = 395.0f;
    static constexpr double kFrame = 1.0 / 60.0;

    explicit RescueScenePlay(engine::App& app) : app_(app) {
        const std::filesystem::path rescue = std::filesystem::path(PAWMEND_SOURCE_DIR) / "scenes" / "rescue.json";
        std::ofstream(folder_ / "clinic.json") << R"({"name": "clinic", "objects": [{"name": "ClinicStandIn"}]})";
        std::ofstream(folder_ / "build.json") << R"({"scenes": ["clinic.json", ")" << rescue.string() << R"("]})";
        registerGameClasses(app_.classes());
        app_.setStore(std::make_unique<engine::MemoryStore>());
    }

    // Opens the build list, saves `level` and loads the rope scene with the App's generator seeded
    // so that the director's draw picks `animal`; runs the first frame (the director's start).
    ::testing::AssertionResult start(int animal, int level = 1) {
        std::string problem;
        if (!app_.scenes().openBuildList((folder_ / "build.json").string(), &problem))
            return ::testing::AssertionFailure() << problem;
        PrefManager::SetCurrentLevel(level);
        for (uint64_t seed = 1;; ++seed) {
            engine::Random probe(seed);
            if (probe.range(0, 2) == animal) {
                app_.random().setSeed(seed);
                break;
            }
        }
        if (!app_.scenes().loadNow(1, &problem)) return ::testing::AssertionFailure() << problem;
        frames(1);
        GamemanaVok* director = GamemanaVok::manager.get();
        if (!director) return ::testing::AssertionFailure() << "no director";
        if (director->LevelValue != animal)
            return ::testing::AssertionFailure() << "LevelValue " << director->LevelValue;
        ropes_ = animal == kTurtle ? director->TurtleRopes : director->DolphinRopes;
        return ::testing::AssertionSuccess();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) app_.frame(kFrame);
    }
    void runFor(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

    // The chosen animal's ropes as the director listed them at the start.
    const std::vector<engine::Ref<RopeMaterial>>& ropes() const { return ropes_; }

    static std::vector<engine::SceneObject*> segmentsOf(const RopeMaterial& rope) {
        std::vector<engine::SceneObject*> segments;
        for (engine::Transform* child : rope.transform().children()) segments.push_back(&child->object());
        return segments;
    }

    engine::vec3 screenPointOf(engine::vec3 world) const {
        engine::Camera* camera = engine::Camera::main(app_);
        return camera ? camera->worldToScreenPoint(world, app_.screen()) : engine::vec3(-1.0f);
    }

    // One stroke: the finger goes down 395 px below the middle segment of the rope, drags a few
    // pixels up to it (so the ray through the point above the finger meets the segment), stays
    // until the cut has run, then lifts and lets the scissors glide home. True when the rope is cut.
    bool cutByDrag(const RopeMaterial& rope) {
        const std::vector<engine::SceneObject*> segments = segmentsOf(rope);
        if (segments.empty()) return false;
        const engine::vec3 onScreen = screenPointOf(segments[segments.size() / 2]->transform().position());
        const engine::vec2 finger(onScreen.x, onScreen.y - kRayAboveFinger);
        engine::Input& input = app_.input();
        input.pushPointer(engine::PointerAction::Down, finger - engine::vec2(0.0f, 12.0f));
        frames(1);
        input.pushPointer(engine::PointerAction::Move, finger - engine::vec2(0.0f, 5.0f));
        frames(1);
        input.pushPointer(engine::PointerAction::Move, finger);
        frames(30);  // scissors arrive (0.1 s), the blades snap, the cut runs 0.2 s after the contact
        input.pushPointer(engine::PointerAction::Up, finger);
        frames(40);  // home again (0.6 s)
        return !rope.Kesilebilir;
    }

    // A tap (press and release without a drag) at the centre of a UI element.
    void tap(const std::string& path) {
        const engine::vec2 centre = centreOf(path);
        app_.input().pushPointer(engine::PointerAction::Down, centre);
        frames(1);
        app_.input().pushPointer(engine::PointerAction::Up, centre);
        frames(1);
    }
    // Two taps on a UI element that the front end delivers within one frame (a fast double tap).
    void doubleTapInOneFrame(const std::string& path) {
        const engine::vec2 centre = centreOf(path);
        for (int tap = 0; tap < 2; ++tap) {
            app_.input().pushPointer(engine::PointerAction::Down, centre);
            app_.input().pushPointer(engine::PointerAction::Up, centre);
        }
        frames(2);
    }
    engine::vec2 centreOf(const std::string& path) {
        engine::SceneObject* object = app_.findObject(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->getComponent<engine::UiElement>()->screenRect().centre() : engine::vec2(-1.0f);
    }

private:
    engine::App& app_;
    pawmend::testing::TempFolder folder_{"rescue"};
    std::vector<engine::Ref<RopeMaterial>> ropes_;
};

}  // namespace pawmend::testing
