#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

class GameManager;
class InputManager;

namespace engine {
class SceneObject;
}

// The parasite hunt, on the hub's object: the magnifying glass follows the finger over the pet
// until the glass camera's line of sight meets the parasites ("BugParent"), which switches the
// machine to tapping; in the tapping view a press on a parasite ("Bugs") drops it off.
class BugFinderStatesControllers final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<BugFinderStatesControllers>& info);

    engine::Ref<engine::Camera> glassCam;
    int layerMask = 0;   // where the glass is moved
    int layerMask2 = 0;  // the parasites, for the tap

    void FindBugs();
    void ClearParasitic();
    void FixGlass() {}

protected:
    void onStart() override;

private:
    engine::SceneObject* glass() const;

    engine::Ref<InputManager> input;
    engine::Ref<GameManager> gameManager;
};
