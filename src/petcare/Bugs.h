#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameManager;

// A parasite (tag "Bugs", a collider, a rigid body that starts kinematic): a tap lets physics
// take it.
class Bugs final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Bugs>& info);

    void KillBug();
    // Whether a tap has let it go.
    bool released() const { return released_; }

private:
    engine::Ref<GameManager> gameManager;
    bool released_ = false;
};
