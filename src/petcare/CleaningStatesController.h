#pragma once
#include <cstdint>

#include "petcare/StationObjects.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class GameManager;
class InputManager;
class SoapFoam;

// Soaping and rinsing, on the hub's object: the sponge lights the foam spots it is dragged over
// and leaves bubbles; the shower head on the camera rinses lit spots away.
class CleaningStatesController final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<CleaningStatesController>& info);

    // How long a spawned effect lives when its template does not end itself.
    static constexpr float kEffectSeconds = station::kEffectSeconds;

    int layerMask = 0;   // where the sponge lands and the shower head aims
    int layerMask2 = 0;  // read by nothing
    int32_t cnt = 0;     // kept for scene files; nothing reads it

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
