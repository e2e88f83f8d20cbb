#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Turns its object every frame by `degreesPerSecond` (Euler rates about its own axes).
class Spinner final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Spinner>& info);

    engine::vec3 degreesPerSecond{0.0f, 90.0f, 0.0f};

protected:
    void onFrame() override;
};
