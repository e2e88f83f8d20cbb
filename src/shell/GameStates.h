#pragma once

// The kind of the current level. The values are not the remainders of the saved level that
// select them (0 scar, 1 rope, 2 decal).
enum class GameStates : int {
    scar = 0,
    decal = 1,
    rope = 2,
};
