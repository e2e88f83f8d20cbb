#pragma once
#include "petcare/State.h"

// Rinses the foam off with the shower head on the camera; the camera orbits.
class Watering final : public State {
public:
    Watering(InputManager& hub, StateMachine& machine) : State(hub, machine) {}

    void Enter() override;
    void HandleInput() override;
    void LogicUpdate() override;
    void Exit() override;
};
