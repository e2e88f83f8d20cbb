#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

// Spins its object about the world's vertical axis at `speed` degrees per second.
class SimpleRotator final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<SimpleRotator>& info);

    float speed = 10.0f;

protected:
    void onFrame() override;
};
