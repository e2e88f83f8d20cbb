#pragma once
#include "petcare/State.h"

// Searches the pet with the magnifying glass until its camera sees the parasites.
class DetectParasitic final : public State {
public:
    DetectParasitic(InputManager& hub, StateMachine& machine) : State(hub, machine) {}

    void Enter() override;
    void HandleInput() override;
    void LogicUpdate() override;
    void Exit() override;
};
