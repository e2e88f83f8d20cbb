#pragma once
#include "petcare/State.h"

// Places the syringe on the pet and injects (the station starts here).
class AdjustSyringe final : public State {
public:
    AdjustSyringe(InputManager& hub, StateMachine& machine) : State(hub, machine) {}

    void Enter() override;
    void HandleInput() override;
    void LogicUpdate() override;
    void Exit() override;
};
