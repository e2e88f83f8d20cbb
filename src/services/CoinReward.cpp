/*
 * Pays out a rewarded ad in coins. The subscription lasts from onEnabled to onDisabled, and each
 * reward event runs Grant, which saves the new total, redraws the label and then reports the
 * reward.
 */
#include "services/CoinReward.h"

#include <climits>

#include "services/AdsManager_A.h"
#include "services/EventVariables.h"
#include "shell/PrefManager.h"

void CoinReward::Describe(engine::ClassInfo<CoinReward>& info) {
    info.field("amount", &CoinReward::amount)
        .atLeast(0)
        .atMost(1000000)
        .field("coinLabel", &CoinReward::coinLabel)
        .field("offer", &CoinReward::offer)
        .operation("ShowCoins", &CoinReward::ShowCoins);
}

void CoinReward::onEnabled() {
    ShowCoins();
    // The Ref ties the handler to this component; the id is kept so that onDisabled can remove it.
    subscription_ = AdsManager_A::OnReceiveReward.subscribe([this] { Grant(); }, engine::Ref<engine::Component>(this));
}

void CoinReward::onDisabled() {
    AdsManager_A::OnReceiveReward.unsubscribe(subscription_);
    subscription_ = 0;
}

void CoinReward::ShowCoins() {
    if (coinLabel) coinLabel->setText("COINS " + std::to_string(PrefManager::GetCoin()));
}

void CoinReward::Grant() {
    const int coins = PrefManager::GetCoin();
    // Comparing with INT_MAX - amount avoids overflow: with amount 25 the limit is 2147483622, so
    // 2147483630 coins become INT_MAX.
    PrefManager::SetCoin(coins > INT_MAX - amount ? INT_MAX : coins + amount);
    ShowCoins();
    EventVariables::RWComplete(amount);
    if (offer) offer->setActive(false);
}
