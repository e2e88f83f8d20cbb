#include "petcare/StationToolBar.h"

#include "petcare/InputManager.h"
#include "petcare/StationProgress.h"

void StationToolBar::Describe(engine::ClassInfo<StationToolBar>& info) {
    info.field("buttons", &StationToolBar::buttons)
        .field("doneMarks", &StationToolBar::doneMarks)
        .field("idleColour", &StationToolBar::idleColour)
        .field("activeColour", &StationToolBar::activeColour)
        .operation("UseTool", &StationToolBar::UseTool);
}

State* StationToolBar::stateOf(int tool) const {
    InputManager* hub = InputManager::Instance();
    if (!hub) return nullptr;
    switch (tool) {
        case Syringe:
            return hub->adjustSyringe.get();
        case Sponge:
            return hub->bubbling.get();
        case Shower:
            return hub->watering.get();
        case Glass:
            return hub->detectParasitic.get();
        case Needles:
            return hub->removal.get();
        default:
            return nullptr;
    }
}

void StationToolBar::UseTool(int tool) {
    InputManager* hub = InputManager::Instance();
    State* target = stateOf(tool);
    if (!hub || !hub->stateMachine || !target || activeTool() == tool) return;
    hub->stateMachine->ChangeState(*target);
}

int StationToolBar::activeTool() const {
    InputManager* hub = InputManager::Instance();
    if (!hub || !hub->stateMachine) return -1;
    const State* current = hub->stateMachine->CurrentState();
    if (current && current == hub->parasitic.get()) return Glass;  // tapping is the glass's second half
    for (int tool = 0; tool < ToolCount; ++tool) {
        if (current && current == stateOf(tool)) return tool;
    }
    return -1;
}

void StationToolBar::onFrame() {
    const int active = activeTool();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]) buttons[i]->colour = static_cast<int>(i) == active ? activeColour : idleColour;
    }
    StationProgress* progress = StationProgress::Instance();
    if (!progress) return;
    const StationProgress::Treatments& t = progress->treatments();
    // Sponge and shower share the washing; the mark shows on both once the pet is clean.
    const bool done[ToolCount] = {t.injected, t.washed, t.washed, t.parasitesDone(), t.needlesDone()};
    for (size_t i = 0; i < doneMarks.size() && i < static_cast<size_t>(ToolCount); ++i) {
        if (doneMarks[i] && doneMarks[i]->activeSelf() != done[i]) doneMarks[i]->setActive(done[i]);
    }
}
