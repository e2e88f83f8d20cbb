#pragma once

namespace engine {

class App;

// The user-interface layer (placeholder until the UI lands).
class UiSystem {
public:
    explicit UiSystem(App& app) : app_(app) {}
    void dispatchPointerEvents() {}

private:
    [[maybe_unused]] App& app_;
};

}  // namespace engine
