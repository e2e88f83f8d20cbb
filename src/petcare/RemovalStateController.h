#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class GameManager;
class InputManager;

// The needle pull, on the hub's object: every frame of a drag over a needle pulls it by the hand
// vector's x through the needle's own component.
class RemovalStateController final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<RemovalStateController>& info);

    int layerMask = 0;  // the needles

    void RemoveNeedle();

protected:
    void onStart() override;

private:
    engine::Ref<InputManager> input;
    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::SceneObject> currentObject;
};
