#pragma once
#include <string>

namespace engine {
class App;
}

namespace engine::gl {

// Draws the App's current state once at its screen size on an offscreen EGL context (no display
// needed) and writes it as a PNG. False, with `problem` saying why, when there is no GL device,
// or the file cannot be written.
bool saveScreenshot(App& app, const std::string& path, std::string* problem = nullptr, float renderScale = 1.0f);

}  // namespace engine::gl
