#include "shell/UiManager.h"

#include "shell/LevelLabels.h"

void UiManager::Describe(engine::ClassInfo<UiManager>& info) {
    info.field("currentLevelText", &UiManager::currentLevelText)
        .field("nextLevelText", &UiManager::nextLevelText)
        .field("finishLevelCanvas", &UiManager::finishLevelCanvas)
        .operation("WriteLevelText", &UiManager::WriteLevelText)
        .operation("FinishLevetCanvas", &UiManager::FinishLevetCanvas)
        .classFields(&UiManager::ResetClassFields);
}

void UiManager::onStart() { WriteLevelText(); }

void UiManager::WriteLevelText() { writeLevelLabels(currentLevelText.get(), nextLevelText.get()); }

void UiManager::FinishLevetCanvas() {
    if (finishLevelCanvas) finishLevelCanvas->setActive(true);
}
