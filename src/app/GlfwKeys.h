#pragma once
#include <optional>

#include "platform/input/Key.h"

// The engine key for a GLFW key code; none for keys the game does not know.
std::optional<engine::Key> keyFromGlfw(int glfwKey);
