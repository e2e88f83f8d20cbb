/*
 * Reads and writes the saved progress as integers in the current app's store, where an absent key
 * reads as 0 and only the level is clamped.
 */
#include "shell/PrefManager.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/store/KeyValueStore.h"

namespace {
engine::KeyValueStore& store() { return engine::App::current().store(); }
}  // namespace

int PrefManager::GetCurrentLevel() { return std::clamp(store().getInt(currentLevel, 0), 0, kLastLevel); }

void PrefManager::SetCurrentLevel(int levelNumber) {
    const int level = std::clamp(levelNumber, 0, kLastLevel);
    store().setInt(currentLevel, level);
    store().setInt(levelCount, level);
}

int PrefManager::GetCoin() { return store().getInt(collectedCoin, 0); }

void PrefManager::SetCoin(int coin) { store().setInt(collectedCoin, coin); }

bool PrefManager::GetFirstEnter() { return store().getInt(firstEntenrace, 0) == 0; }

// Storing 1 for true makes GetFirstEnter return false afterwards, since that getter tests for 0.
void PrefManager::SetFirstEnter(bool deger) { store().setInt(firstEntenrace, deger ? 1 : 0); }
