#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

// A mark on a decal dog. A machine stroke rubs it off: it counts itself off the director's tally
// and hides.
class DecalDetector final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<DecalDetector>& info);

    void DecalNumberDecreased();
};
