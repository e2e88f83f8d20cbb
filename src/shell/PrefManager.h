#pragma once
#include <string_view>

// The saved progress: three integers in the engine's persistent store. Every accessor goes to the
// store; nothing is cached.
class PrefManager {
public:
    PrefManager() = delete;

    static constexpr std::string_view currentLevel = "CURRENTLEVEL";
    static constexpr std::string_view collectedCoin = "COLLECTEDCOIN";
    static constexpr std::string_view firstEntenrace = "FIRSTENTER";

    static int GetCurrentLevel();
    static void SetCurrentLevel(int levelNumber);
    static int GetCoin();
    static void SetCoin(int coin);
    // True while "FIRSTENTER" is absent or 0.
    static bool GetFirstEnter();
    static void SetFirstEnter(bool deger);
};
