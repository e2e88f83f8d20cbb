#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/GameClasses.h"
#include "platform/core/App.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiElement.h"
#include "rescue/MakasPAthFollowMech.h"
#include "shell/PrefManager.h"

namespace pawmend::testing {

// Plays the real tailor scene (scenes/tailor.json, from the game's build list) through pointer
// input only: a finger held anywhere runs the path scissors, taps press the panel's buttons.
class TailorScenePlay {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    // Anywhere on the table, away from the buttons.
    static constexpr engine::vec2 kHoldPoint{540.0f, 900.0f};

    explicit TailorScenePlay(engine::App& app) : app_(app) { registerGameClasses(app_.classes()); }

    // A scar level is saved, so that going back to the clinic stays there.
    ::testing::AssertionResult start(int savedLevel = 3) {
        std::string problem;
        if (!app_.scenes().openBuildList(std::string(PAWMEND_SOURCE_DIR) + "/scenes/build.json", &problem))
            return ::testing::AssertionFailure() << problem;
        PrefManager::SetCurrentLevel(savedLevel);
        const int index = app_.scenes().buildIndexOf("tailor");
        if (index < 0) return ::testing::AssertionFailure() << "no tailor scene in the build list";
        if (!app_.scenes().loadNow(index, &problem)) return ::testing::AssertionFailure() << problem;
        frames(1);
        return ::testing::AssertionSuccess();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) app_.frame(kFrame);
    }
    void runFor(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

    void press() { app_.input().pushPointer(engine::PointerAction::Down, kHoldPoint); }
    void lift() { app_.input().pushPointer(engine::PointerAction::Up, kHoldPoint); }
    // Holds until the scissors are finished completely (or `limit` seconds); the seconds it took.
    double holdUntilFinished(double limit = 30.0) {
        press();
        double held = 0.0;
        while (!scissors()->isFinishedCompletely && held < limit) {
            frames(1);
            held += kFrame;
        }
        return held;
    }

    MakasPAthFollowMech* scissors() const {
        engine::SceneObject* object = app_.findObject("Makas");
        return object ? object->getComponent<MakasPAthFollowMech>() : nullptr;
    }
    engine::SceneObject* find(const std::string& path) const { return app_.findObject(path); }
    bool shown(const std::string& path) const {
        engine::SceneObject* object = find(path);
        return object && object->activeInHierarchy();
    }
    std::string text(const std::string& path) const {
        engine::SceneObject* object = find(path);
        auto* label = object ? object->getComponent<engine::TextLabel>() : nullptr;
        return label ? label->text() : std::string("(no label at ") + path + ")";
    }
    // A press and release without a drag at the centre of a UI element.
    void tap(const std::string& path) {
        engine::SceneObject* object = find(path);
        EXPECT_NE(object, nullptr) << path;
        if (!object) return;
        const engine::vec2 centre = object->getComponent<engine::UiElement>()->screenRect().centre();
        app_.input().pushPointer(engine::PointerAction::Down, centre);
        frames(1);
        app_.input().pushPointer(engine::PointerAction::Up, centre);
        frames(2);
    }

private:
    engine::App& app_;
};

}  // namespace pawmend::testing
