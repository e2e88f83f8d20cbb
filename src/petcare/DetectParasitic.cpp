/*
 * Shows the magnifying glass on entry and then hands each input step to the bug finder, which does
 * the searching. The state keeps no data of its own.
 */
#include "petcare/DetectParasitic.h"

#include "petcare/BugFinderStatesControllers.h"
#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/StationObjects.h"

void DetectParasitic::Enter() {
    if (GameManager* registry = inputManager.gameManager()) station::show(registry->magnifyingGlass, true);
}

// A hub without the finder component leaves its reference empty, and the step then does nothing.
void DetectParasitic::HandleInput() {
    if (BugFinderStatesControllers* finder = inputManager.bugFinderStatesControllers.get()) finder->FindBugs();
}

void DetectParasitic::LogicUpdate() {}

// The glass stays shown; only the tapping view hides it.
void DetectParasitic::Exit() {
    if (GameManager* registry = inputManager.gameManager()) station::show(registry->magnifyingGlass, true);
}
