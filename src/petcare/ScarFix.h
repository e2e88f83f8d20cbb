#pragma once
#include "petcare/State.h"

// A treatment with no behaviour; the hub never creates one.
class ScarFix final : public State {
public:
    ScarFix(InputManager& hub, StateMachine& machine) : State(hub, machine) {}

    void Enter() override;
    void HandleInput() override;
    void LogicUpdate() override;
    void Exit() override;
};
