/*
 * Translates GLFW key codes into the engine's own key values. Runs of letters, digits and function
 * keys are converted by offset arithmetic, the rest through a fixed table, and a code that matches
 * nothing gives an empty result. No state is kept between calls.
 */
#include "app/GlfwKeys.h"

#include <GLFW/glfw3.h>

#include <utility>

std::optional<engine::Key> keyFromGlfw(int glfwKey) {
    using engine::Key;
    // The arithmetic holds only while both enums keep A to Z consecutive and in order: GLFW_KEY_C
    // is 2 past GLFW_KEY_A, so it gives the Key 2 past Key::A. The digits and F1 to F12 below need
    // the same.
    if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + glfwKey - GLFW_KEY_A);
    if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + glfwKey - GLFW_KEY_0);
    if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + glfwKey - GLFW_KEY_F1);
    // Both Enter keys give Key::Enter, so the game cannot tell them apart, while left and right
    // modifiers stay separate.
    static constexpr std::pair<int, Key> kOthers[] = {
        {GLFW_KEY_SPACE, Key::Space},
        {GLFW_KEY_ENTER, Key::Enter},
        {GLFW_KEY_KP_ENTER, Key::Enter},
        {GLFW_KEY_ESCAPE, Key::Escape},
        {GLFW_KEY_TAB, Key::Tab},
        {GLFW_KEY_BACKSPACE, Key::Backspace},
        {GLFW_KEY_DELETE, Key::Delete},
        {GLFW_KEY_INSERT, Key::Insert},
        {GLFW_KEY_HOME, Key::Home},
        {GLFW_KEY_END, Key::End},
        {GLFW_KEY_PAGE_UP, Key::PageUp},
        {GLFW_KEY_PAGE_DOWN, Key::PageDown},
        {GLFW_KEY_LEFT, Key::Left},
        {GLFW_KEY_RIGHT, Key::Right},
        {GLFW_KEY_UP, Key::Up},
        {GLFW_KEY_DOWN, Key::Down},
        {GLFW_KEY_LEFT_SHIFT, Key::LeftShift},
        {GLFW_KEY_RIGHT_SHIFT, Key::RightShift},
        {GLFW_KEY_LEFT_CONTROL, Key::LeftControl},
        {GLFW_KEY_RIGHT_CONTROL, Key::RightControl},
        {GLFW_KEY_LEFT_ALT, Key::LeftAlt},
        {GLFW_KEY_RIGHT_ALT, Key::RightAlt},
        {GLFW_KEY_MINUS, Key::Minus},
        {GLFW_KEY_EQUAL, Key::Equals},
        {GLFW_KEY_COMMA, Key::Comma},
        {GLFW_KEY_PERIOD, Key::Period},
        {GLFW_KEY_SLASH, Key::Slash},
        {GLFW_KEY_SEMICOLON, Key::Semicolon},
        {GLFW_KEY_APOSTROPHE, Key::Apostrophe},
        {GLFW_KEY_LEFT_BRACKET, Key::LeftBracket},
        {GLFW_KEY_RIGHT_BRACKET, Key::RightBracket},
        {GLFW_KEY_BACKSLASH, Key::Backslash},
        {GLFW_KEY_GRAVE_ACCENT, Key::Grave},
    };
    for (auto [code, key] : kOthers) {
        if (code == glfwKey) return key;
    }
    // GLFW_KEY_UNKNOWN and keys such as F13 end here.
    return std::nullopt;
}
