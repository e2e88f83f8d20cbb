#pragma once
#include <climits>
#include <string_view>

// The saved progress: three integers (and the level the analytics events report, kept equal to
// the saved level) in the engine's persistent store. Every accessor goes to the
// store; nothing is cached.
//
// The saved level is always read and written within 0 ... kLastLevel. The level labels show the
// level plus one and plus two and every advance stores the level plus one, so the last level leaves
// that much room below the integer's top; advancing from it stays on it. A stored level outside the
// range (edited by hand, or written by an older build that overflowed) reads as the nearest level
// in it: a negative one as 0, which the clinic can always prepare.
class PrefManager {
public:
    PrefManager() = delete;

    static constexpr int kLastLevel = INT_MAX - 2;

    static constexpr std::string_view currentLevel = "CURRENTLEVEL";
    static constexpr std::string_view collectedCoin = "COLLECTEDCOIN";
    static constexpr std::string_view firstEntenrace = "FIRSTENTER";  // "first entrance"
    // The level the analytics events report (EventVariables reads it): written with the saved
    // level, so events tell which level was played.
    static constexpr std::string_view levelCount = "LevelCount";

    static int GetCurrentLevel();
    static void SetCurrentLevel(int levelNumber);
    static int GetCoin();
    static void SetCoin(int coin);
    // True while "FIRSTENTER" is absent or 0.
    static bool GetFirstEnter();
    static void SetFirstEnter(bool deger);
};
