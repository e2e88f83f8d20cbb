#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

// Builds a chain over its object and active descendants when created: each piece gets a
// configurable joint (which brings its rigid body) and a small sphere collider; every piece below
// the own object is joined to its parent's body with its turning locked, so the pieces hold
// together as one, hung from the own object's joint, which is anchored in the world.
class MainJoints final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<MainJoints>& info);

    static constexpr float kColliderRadius = 0.01f;

protected:
    void onCreated() override;
};
