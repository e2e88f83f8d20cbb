#pragma once

class InputManager;
class StateMachine;

// A treatment of the station: the machine enters it, runs HandleInput then LogicUpdate on every
// frame while it is current, and exits it on a change.
class State {
public:
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    virtual void Enter() {}
    virtual void HandleInput() {}
    virtual void LogicUpdate() {}
    virtual void Exit() {}

protected:
    State(InputManager& controller, StateMachine& machine) : inputManager(controller), stateMachine(machine) {}

    InputManager& inputManager;
    StateMachine& stateMachine;
};
