#pragma once
#include "petcare/State.h"

// Soaps the pet with the sponge; the camera hangs from the anchor and orbits.
class Bubbling final : public State {
public:
    Bubbling(InputManager& hub, StateMachine& machine) : State(hub, machine) {}

    void Enter() override;
    void HandleInput() override;
    void LogicUpdate() override;
    void Exit() override;
};
