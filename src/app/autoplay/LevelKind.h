#pragma once
#include <string_view>

// The kind of level the player is in, as it reads it from the game. The tailor scene is no level
// of the rotation, but it is played the same way.
enum class LevelKind { unknown, scar, rope, decal, tailor };

std::string_view levelKindName(LevelKind kind);
