#include "shell/LevelLabels.h"

#include <string>

#include "platform/ui/TextLabel.h"
#include "shell/PrefManager.h"

void writeLevelLabels(engine::TextLabel* currentLevelText, engine::TextLabel* nextLevelText) {
    // The store is read once per label, as each label is written.
    if (currentLevelText) currentLevelText->setText(std::to_string(PrefManager::GetCurrentLevel() + 1));
    if (nextLevelText) nextLevelText->setText(std::to_string(PrefManager::GetCurrentLevel() + 2));
}
