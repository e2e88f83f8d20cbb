#pragma once
#include "petcare/State.h"

// Pulls the needles out in the needle view, with the pet in its needle pose.
class Removal final : public State {
public:
    Removal(InputManager& hub, StateMachine& machine) : State(hub, machine) {}

    void Enter() override;
    void HandleInput() override;
    void LogicUpdate() override;
    void Exit() override;
};
