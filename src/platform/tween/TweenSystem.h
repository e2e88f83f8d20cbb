#pragma once

namespace engine {

class App;

// Tweens (placeholder until tweens land).
class TweenSystem {
public:
    explicit TweenSystem(App& app) : app_(app) {}
    void advance(double /*seconds*/) {}

private:
    [[maybe_unused]] App& app_;
};

}  // namespace engine
