#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameManager;
class InputManager;

namespace engine {
class SceneObject;
}

// Moves the scar machine onto the touched point of the pet. Nothing wires it up: its hub and
// registry stay unset, so RunMachine does nothing.
class ScarFixController final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<ScarFixController>& info);

    void RunMachine();

private:
    engine::SceneObject* machine() const;

    engine::Ref<InputManager> input;
    engine::Ref<GameManager> gameManager;
};
