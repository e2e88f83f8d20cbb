#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class GameManager;
class InputManager;

// The syringe, on the hub's object: dragging over the pet ("Pets") settles the holder on the
// touched point facing into the skin; lifting the finger then pushes the syringe in and injects.
// One placement gives one push: the push waits for the next placement.
class CureStateController final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<CureStateController>& info);

    static constexpr float kPushSeconds = 0.3f;

    void AdjustSyringePosition();

    int injections() const { return injections_; }
    bool placed() const { return adjusted; }

protected:
    void onStart() override;

private:
    void Inject();
    engine::SceneObject* syringeParent() const;

    engine::Ref<InputManager> input;
    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::SceneObject> syringe;
    engine::vec3 syringeEndPos{0.0f};
    bool adjusted = false;
    bool pushPending_ = false;  // placed since the last push
    int injections_ = 0;
};
