#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

// Bobs its object up and down by `height` with an endless yo-yo tween of its local Y; one way
// takes `halfPeriod` seconds.
class Bobber final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Bobber>& info);

    float height = 0.5f;
    float halfPeriod = 0.75f;

protected:
    void onStart() override;
};
