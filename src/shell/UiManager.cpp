/*
 * Writes the level labels at scene start, shows the finish panel on request, and stores the new
 * level before asking for the clinic's reload.
 */
#include "shell/UiManager.h"

#include "platform/scene/SceneManager.h"
#include "shell/BuildIndices.h"
#include "shell/LevelLabels.h"
#include "shell/PrefManager.h"

void UiManager::Describe(engine::ClassInfo<UiManager>& info) {
    info.field("currentLevelText", &UiManager::currentLevelText)
        .field("nextLevelText", &UiManager::nextLevelText)
        .field("finishLevelCanvas", &UiManager::finishLevelCanvas)
        .operation("WriteLevelText", &UiManager::WriteLevelText)
        .operation("FinishLevetCanvas", &UiManager::FinishLevetCanvas)
        .operation("GoNextLevel", &UiManager::GoNextLevel)
        .classFields(&UiManager::ResetClassFields);
}

void UiManager::onStart() { WriteLevelText(); }

void UiManager::WriteLevelText() { writeLevelLabels(currentLevelText.get(), nextLevelText.get()); }

void UiManager::FinishLevetCanvas() {
    if (finishLevelCanvas) finishLevelCanvas->setActive(true);
}

void UiManager::GoNextLevel() {
    // The sum cannot overflow, since the level read is at most INT_MAX - 2; from that level the
    // same one is stored again.
    PrefManager::SetCurrentLevel(PrefManager::GetCurrentLevel() + 1);
    app().scenes().load(kClinicBuildIndex);
}
