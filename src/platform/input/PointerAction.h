#pragma once

namespace engine {

// What the front end saw the pointer (a finger, or the mouse with its left button) do.
enum class PointerAction { Down, Move, Up };

}  // namespace engine
