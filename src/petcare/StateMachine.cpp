/*
 * Swaps a non-owning state pointer; it is set before Enter, so Enter already sees itself as
 * current.
 */
#include "petcare/StateMachine.h"

#include "petcare/State.h"

void StateMachine::Initialize(State& startingState) {
    current_ = &startingState;
    current_->Enter();
}

void StateMachine::ChangeState(State& newState) {
    if (current_) current_->Exit();
    current_ = &newState;
    current_->Enter();
}
