#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/services/ServiceEvent.h"
#include "platform/ui/TextLabel.h"

// What a rewarded ad grants on a finish panel: `amount` coins, kept under "COLLECTEDCOIN" and shown
// on `coinLabel` ("COINS 25"). While enabled it listens to `AdsManager_A::OnReceiveReward`; a
// reward adds the coins, reports `EventVariables::RWComplete(amount)` and hides `offer` (the
// panel's "watch an ad" button: one reward a panel).
class CoinReward final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<CoinReward>& info);

    int amount = 25;
    engine::Ref<engine::TextLabel> coinLabel;
    engine::Ref<engine::SceneObject> offer;

    void ShowCoins();

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    void Grant();
    engine::ServiceEvent<>::Id subscription_ = 0;
};
