#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/autoplay/LevelKind.h"

// How one level of an automated run went.
struct LevelResult {
    int level = 0;  // the saved level number it was played at
    LevelKind kind = LevelKind::unknown;
    std::string variant;  // the dog or animal the level drew ("golden dog", "turtle")
    int64_t frames = 0;
    double seconds = 0.0;  // simulated
    int gestures = 0;
    bool completed = false;
    std::string problem;  // why it was not completed

    // The stages in the order the player met them, with the frame (from the level's first) each began.
    struct Stage {
        std::string name;
        int64_t frame = 0;
    };
    std::vector<Stage> stages;
};
