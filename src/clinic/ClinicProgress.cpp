/*
 * Turns the director's remaining counters into a bar fill each frame, measured against the highest
 * remainder seen for the current dog.
 */
#include "clinic/ClinicProgress.h"

#include <algorithm>

#include "clinic/MoveObjectOnGround.h"
#include "shell/Manager.h"

void ClinicProgress::Describe(engine::ClassInfo<ClinicProgress>& info) { info.field("bar", &ClinicProgress::bar); }

void ClinicProgress::onFrame() {
    Manager* director = Manager::Instance();
    MoveObjectOnGround* tools = MoveObjectOnGround::Instance();
    if (!bar || !director || !tools || !director->startCheck) return;

    // A new dog is a new level (the developer key V prepares one in place).
    if (levelDog_.get() != tools->currentCharacter.get()) {
        levelDog_ = tools->currentCharacter;
        targetsAtStart_ = 0;
    }
    // Stays 0 in other game states, which fills the bar once a target has been seen.
    int left = 0;
    if (Manager::gameState == GameStates::decal) {
        left = std::max(0, director->decalCounter);
    } else if (Manager::gameState == GameStates::scar) {
        left = std::max(0, director->shaverCounter) + std::max(0, director->bloodCounter) +
               std::max(0, director->spikeCounter);
    }
    // Taking the maximum lets the total grow if counters rise later; with 8 at most and 6 left,
    // the bar gets 0.25.
    targetsAtStart_ = std::max(targetsAtStart_, left);
    bar->SetProgress(targetsAtStart_ > 0 ? 1.0f - static_cast<float>(left) / static_cast<float>(targetsAtStart_)
                                         : 0.0f);
}
