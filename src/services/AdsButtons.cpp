/*
 * Passes a scene's ad controls on to whichever manager is current at the press and decides when a
 * level break earns an interstitial. LevelBreak feeds the saved level and the manager's timer and
 * limits to breakDue, and only on a yes reports, resets and shows. The timer and limits live in
 * the manager, so a scene change does not lose them.
 */
#include "services/AdsButtons.h"

#include "services/AdsManager_A.h"
#include "services/EventVariables.h"
#include "shell/PrefManager.h"

void AdsButtons::Describe(engine::ClassInfo<AdsButtons>& info) {
    info.field("bannerWhileActive", &AdsButtons::bannerWhileActive)
        .operation("ShowBanner", &AdsButtons::ShowBanner)
        .operation("HideBanner", &AdsButtons::HideBanner)
        .operation("ShowIntersitial", &AdsButtons::ShowIntersitial)
        .operation("LoadIntersitial", &AdsButtons::LoadIntersitial)
        .operation("ShowRewarded", &AdsButtons::ShowRewarded)
        .operation("LevelBreak", &AdsButtons::LevelBreak);
}

void AdsButtons::ShowBanner() {
    if (AdsManager_A* ads = AdsManager_A::Instance.get()) ads->ShowBanner();
}

void AdsButtons::HideBanner() {
    if (AdsManager_A* ads = AdsManager_A::Instance.get()) ads->HideBanner();
}

void AdsButtons::ShowIntersitial() {
    if (AdsManager_A* ads = AdsManager_A::Instance.get()) ads->ShowIntersitial();
}

void AdsButtons::LoadIntersitial() {
    if (AdsManager_A* ads = AdsManager_A::Instance.get()) ads->LoadIntersitial();
}

void AdsButtons::ShowRewarded(std::string label) {
    if (AdsManager_A* ads = AdsManager_A::Instance.get()) ads->ShowRewarded(std::move(label));
}

bool AdsButtons::breakDue(int finishedLevel, float adsTimer, float remoteDelayTime, float remoteMinLevel) {
    // Level 1 gives (1 + 1) % 2 = 0 and passes, level 2 gives 1 and fails. Both limits are
    // inclusive.
    return (finishedLevel + 1) % kLevelsPerBreak == 0 && static_cast<float>(finishedLevel) >= remoteMinLevel &&
           adsTimer >= remoteDelayTime;
}

void AdsButtons::LevelBreak() {
    AdsManager_A* ads = AdsManager_A::Instance.get();
    if (!ads || !ads->adsOn()) return;
    if (!breakDue(PrefManager::GetCurrentLevel(), ads->adsTimer, ads->RemoteDelayTime, ads->RemoteMinLevel)) return;
    // The wait must be reported before the reset below; the cast drops part seconds.
    EventVariables::IntersititalTimer(static_cast<int>(ads->adsTimer));
    // The wait restarts at the request, even if the manager has no interstitial ready to show.
    ads->adsTimer = 0.0f;
    ads->ShowIntersitial();
}

void AdsButtons::onEnabled() {
    if (bannerWhileActive) ShowBanner();
}

void AdsButtons::onDisabled() {
    if (bannerWhileActive) HideBanner();
}
