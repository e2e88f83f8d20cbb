#pragma once

namespace engine {

// Keyboard and pointer state fed by the front end (placeholder until input lands).
class Input {
public:
    void beginFrame() {}
};

}  // namespace engine
