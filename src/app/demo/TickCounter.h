#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

// Counts up once every `interval` seconds through a delayed call by operation name ("Tick"),
// which reschedules itself, and logs each count.
class TickCounter final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<TickCounter>& info);

    float interval = 1.0f;
    int count = 0;

    void Tick();

protected:
    void onStart() override;
};
