/*
 * Runs one round of the rope scene, from the random choice of an animal to the finish panel and
 * the return to the clinic. onStart shows the animal and stores its number in LevelValue, which
 * tells the repeating RopesControls which rope list to check. Timed steps go through callLater by
 * name, so those names must match the operations registered in Describe.
 */
#include "rescue/GamemanaVok.h"

#include <string>

#include "platform/core/App.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "shell/BuildIndices.h"
#include "shell/CanvasTovik.h"
#include "shell/PrefManager.h"

namespace {
// Eight times the standard 9.81 downwards; nothing sets it back after the scene.
constexpr engine::vec3 kRopeSceneGravity{0.0f, -78.48f, 0.0f};
}  // namespace

void GamemanaVok::Describe(engine::ClassInfo<GamemanaVok>& info) {
    info.field("Makas", &GamemanaVok::Makas)
        .field("Animals", &GamemanaVok::Animals)
        .field("LevelValue", &GamemanaVok::LevelValue)
        .field("TurtleRopes", &GamemanaVok::TurtleRopes)
        .field("DolphinRopes", &GamemanaVok::DolphinRopes)
        .operation("RopesControls", &GamemanaVok::RopesControls)
        .operation("OpenPanel", &GamemanaVok::OpenPanel)
        .operation("GoNextLevel", &GamemanaVok::GoNextLevel)
        .operation("restart", &GamemanaVok::restart)
        .classFields([] { GamemanaVok::manager.reset(); });
}

// Set at creation, ahead of onStart; a later director takes the place of the earlier one.
void GamemanaVok::onCreated() { manager = this; }

void GamemanaVok::onStart() {
    const int animal = app().random().range(0, 2);
    CuteARope(animal);
    LevelValue = animal;
    engine::PhysicsWorld::of(app()).setGravity(kRopeSceneGravity);
    callLater("RopesControls", 0.2);
}

void GamemanaVok::CuteARope(int value) {
    if (!Animals) {
        app().log().error(object().path() + ": GamemanaVok.Animals is not set");
    } else {
        engine::Transform& animals = Animals->transform();
        for (engine::Transform* child : animals.children()) child->object().setActive(false);
        // A negative `value` turns into a huge index in the cast, so its sign is checked as well.
        // With no match, the animals all stay hidden and the scissors are still shown.
        if (engine::Transform* chosen = animals.child(static_cast<size_t>(value)); chosen && value >= 0) {
            chosen->object().setActive(true);
        } else {
            app().log().error(object().path() + ": GamemanaVok.Animals has no child " + std::to_string(value));
        }
    }
    if (Makas)
        Makas->object().setActive(true);
    else
        app().log().error(object().path() + ": GamemanaVok.Makas is not set");
}

void GamemanaVok::RopesControls() {
    auto poll = [this](RopeList& ropes) {
        removeCutRopes(ropes);
        // A list that was empty from the start also counts as finished.
        if (ropes.empty()) {
            app().log().trace(engine::LogLevel::Info, "LevelGeçtin");
            callLater("OpenPanel", 2.0);
        }
    };
    if (LevelValue == 0) poll(TurtleRopes);
    if (LevelValue == 1) poll(DolphinRopes);
    // With the first poll scheduled by onStart, polls fall at about 0.2, 0.5 and 0.8 s after the
    // start.
    callLater("RopesControls", 0.3);
}

void GamemanaVok::OpenPanel() {
    if (CanvasTovik* canvas = CanvasTovik::instance.get())
        canvas->FinishLevetCanvas();
    else
        app().log().error("GamemanaVok.OpenPanel: the scene has no CanvasTovik");
}

void GamemanaVok::GoNextLevel() {
    // Saved before the load is requested, so the new level is in place by the time the next scene
    // opens.
    PrefManager::SetCurrentLevel(PrefManager::GetCurrentLevel() + 1);
    app().scenes().load(kClinicBuildIndex);
}

void GamemanaVok::restart() { app().scenes().load(kClinicBuildIndex); }
