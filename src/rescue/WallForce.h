#pragma once
#include "platform/core/Component.h"

namespace engine {
struct Collision;
}

// A surface that keeps pushing what touches it: every physics step of a contact, the other
// body gets a force of (own up axis + (0.1, 0.1, 0.1)) × 125.
class WallForce final : public engine::Component {
protected:
    void onCollisionStay(const engine::Collision& collision) override;
};
