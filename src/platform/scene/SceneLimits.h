#pragma once
#include <cstddef>

namespace engine {

// Bounds that keep a hostile or broken scene file from exhausting memory or the stack.
struct SceneLimits {
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;
    static constexpr int kMaxJsonDepth = 256;
    static constexpr int kMaxObjectDepth = 64;      // levels of the object tree
    static constexpr int kMaxTemplateNesting = 32;  // templates using templates using ...
    static constexpr size_t kMaxCost = 250'000;     // objects + components + field elements, expanded
};

}  // namespace engine
