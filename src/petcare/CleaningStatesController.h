#pragma once
#include <cstdint>
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class GameManager;
class InputManager;
class SoapFoam;

namespace engine {
class App;
class SceneObject;
}  // namespace engine

// Soaping and rinsing, on the hub's object: the sponge lights the foam spots it is dragged over
// and leaves bubbles; the shower head on the camera rinses lit spots away.
class CleaningStatesController final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<CleaningStatesController>& info);

    // How long a spawned effect lives when its template does not end itself.
    static constexpr float kEffectSeconds = 2.0f;

    int layerMask = 0;  // where the sponge lands and the shower head aims
    int layerMask2 = 0;
    int32_t cnt = 0;  // kept for scene files; nothing reads it

    void DoBubbling();
    void DoCleaning();
    void CheckBubbleCount(int32_t newVal);

    // The count notifications this controller has received (the last value, and how many).
    int32_t lastNotifiedCount() const { return lastNotified_; }
    int notificationCount() const { return notifications_; }

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onStart() override;
    void onDestroyed() override;

private:
    void subscribe();
    SoapFoam* foamUnder(engine::vec2 at);

    engine::Ref<InputManager> input;
    engine::Ref<GameManager> gameManager;
    int32_t lastNotified_ = 0;
    int notifications_ = 0;
};

// Copies the effect template `name` at a world position and rotation. A copy that does not end
// by itself (no Lifetime, no particle system with an end action) gets a Lifetime of `seconds`, so
// effects spawned every frame never pile up. Returns the copy, or nullptr.
engine::SceneObject* spawnEffect(engine::App& app, const std::string& name, engine::vec3 position,
                                 engine::quat rotation, float seconds);

// The rotation a template's root is written with; identity when there is no such template.
engine::quat templateRotation(engine::App& app, const std::string& name);
