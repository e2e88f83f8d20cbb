/*
 * Watches the scissors' public state each frame and turns it into what the player sees. pathindex
 * drives the bar, and isFinishedCompletely schedules OpenFinishPanel, which picks the title from
 * isPerfectlyFinished. Until the run ends, it also tracks the pointer to decide whether the
 * perfect finisher may stay.
 */
#include "rescue/TailorDirector.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"

void TailorDirector::Describe(engine::ClassInfo<TailorDirector>& info) {
    info.field("scissors", &TailorDirector::scissors)
        .field("perfectFinisher", &TailorDirector::perfectFinisher)
        .field("finishPanel", &TailorDirector::finishPanel)
        .field("title", &TailorDirector::title)
        .field("progress", &TailorDirector::progress)
        .field("gravity", &TailorDirector::gravity)
        .field("panelDelay", &TailorDirector::panelDelay)
        .atLeast(0.0f)
        .atMost(60.0f)
        .field("perfectTitle", &TailorDirector::perfectTitle)
        .field("finishedTitle", &TailorDirector::finishedTitle)
        .operation("OpenFinishPanel", &TailorDirector::OpenFinishPanel)
        .check("scissors",
               [](const TailorDirector& d) { return d.scissors ? std::string() : std::string("must be set"); });
}

// Gravity is the world's and outlasts the scene that set it (the rope scene's is eight times the
// standard): this scene sets its own before any body moves.
void TailorDirector::onCreated() { engine::PhysicsWorld::of(app()).setGravity(gravity); }

void TailorDirector::onFrame() {
    const MakasPAthFollowMech* cutter = scissors.get();
    if (!cutter) return;
    if (ProgressBar* bar = progress.get(); bar && !cutter->paths.empty()) {
        // With 4 paths, a pathindex of 2 fills half the bar, and 4 fills it completely.
        const int cut = std::clamp(cutter->pathindex, 0, static_cast<int>(cutter->paths.size()));
        bar->SetProgress(static_cast<float>(cut) / static_cast<float>(cutter->paths.size()));
    }
    if (cutter->isFinishedCompletely) {
        // The finished flag stays set, so without panelDue_ every later frame would schedule the
        // panel again.
        if (!panelDue_) {
            panelDue_ = true;
            callLater("OpenFinishPanel", panelDelay);
        }
        // Leaving here skips the release test below, so letting go after the last path no longer
        // removes the perfect finisher.
        return;
    }
    // held_ stays false until the first press, so waiting before starting does not count as
    // letting go.
    const bool holding = app().input().pointerHeld();
    if (holding)
        held_ = true;
    else if (held_ && perfectFinisher && perfectFinisher->activeSelf())
        perfectFinisher->setActive(false);
}

void TailorDirector::OpenFinishPanel() {
    const MakasPAthFollowMech* cutter = scissors.get();
    // Without scissors the plain finished title is used.
    if (title) title->setText(cutter && cutter->isPerfectlyFinished ? perfectTitle : finishedTitle);
    if (finishPanel)
        finishPanel->setActive(true);
    else
        app().log().error(object().path() + ": TailorDirector.finishPanel is not set");
}
