#pragma once

class State;

// Holds the current treatment state. A change always runs the old state's Exit and the new one's
// Enter, also when both are the same state.
class StateMachine {
public:
    State* CurrentState() const { return current_; }

    // Enters `startingState` without exiting anything.
    void Initialize(State& startingState);
    void ChangeState(State& newState);

private:
    State* current_ = nullptr;
};
