#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class App;
class SceneObject;

// The build list and scene loading (placeholder until the scene loader lands).
class SceneManager {
public:
    explicit SceneManager(App& app) : app_(app) {}
    // Called by the App at the end of the frame, after destructions.
    void performPendingLoad() {}

private:
    [[maybe_unused]] App& app_;
};

}  // namespace engine
