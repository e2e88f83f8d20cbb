/*
 * Passes input on to the cure controller's AdjustSyringePosition and does nothing on enter, update
 * or exit.
 */
#include "petcare/AdjustSyringe.h"

#include "petcare/CureStateController.h"
#include "petcare/InputManager.h"

void AdjustSyringe::Enter() {}

void AdjustSyringe::HandleInput() {
    if (CureStateController* cure = inputManager.cureStateController.get()) cure->AdjustSyringePosition();
}

void AdjustSyringe::LogicUpdate() {}

void AdjustSyringe::Exit() {}
