#pragma once
#include "petcare/State.h"

// Taps the parasites off in the tapping view.
class Parasitic final : public State {
public:
    Parasitic(InputManager& hub, StateMachine& machine) : State(hub, machine) {}

    void Enter() override;
    void HandleInput() override;
    void LogicUpdate() override;
    void Exit() override;
};
