#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace engine {
class Collider;
}

// A cutter for spring-jointed cloth. Whatever enters its trigger: a middle piece named "Orta" is
// destroyed; an object with a spring joint loses the spring joints of itself and its active
// descendants and shrinks to nothing, unless `ortakeser` says to leave joints alone.
class Kesici final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Kesici>& info);

    bool ortakeser = false;  // only middles go: the spring joints are left alone

protected:
    void onTriggerEnter(engine::Collider& other) override;
};
