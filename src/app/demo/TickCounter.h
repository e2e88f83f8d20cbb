#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

// Counts up once every `interval` seconds through a delayed call by operation name ("Tick"),
// which reschedules itself. Each count is logged and shown on `label` when there is one.
class TickCounter final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<TickCounter>& info);

    float interval = 1.0f;
    engine::Ref<engine::TextLabel> label;
    int count = 0;

    void Tick();

protected:
    void onStart() override;
};
