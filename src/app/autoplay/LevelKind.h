#pragma once
#include <string_view>

// The kind of level the player is in, as it reads it from the game.
enum class LevelKind { unknown, scar, rope, decal };

std::string_view levelKindName(LevelKind kind);
