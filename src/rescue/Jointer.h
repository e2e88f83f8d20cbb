#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

// Builds hanging chains over its object's active descendants before the first frame: a direct
// child is a fixed (kinematic) piece; every piece further down gets a rigid body and a joint that
// only lets it turn, joined to its parent when the parent is jointed too. The pieces right below
// a direct child are therefore held at their own place in the world, and the chains hang from there.
class Jointer final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Jointer>& info);

    static constexpr float kDrag = 5.0f;
    static constexpr float kAngularDrag = 3.0f;
    static constexpr float kColliderRadius = 0.005f;

protected:
    void onStart() override;
};
