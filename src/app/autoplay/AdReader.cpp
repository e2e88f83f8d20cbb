/*
 * Derives the built-in player's handling of ads from the ad services, which are looked up afresh
 * through the app on each call. read() measures its look at an ad in calls, so it has to be polled
 * steadily, while offerToTake() searches a panel's object tree and remembers that it handed out a
 * button. reset() clears both memories.
 */
#include "app/autoplay/AdReader.h"

#include <vector>

#include "platform/core/App.h"
#include "platform/core/SceneObject.h"
#include "platform/services/AdScreen.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/ServiceClients.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"
#include "services/AdsManager_A.h"

void AdReader::reset() {
    lookReadings_ = 0;
    offerTaken_ = false;
}

std::optional<TargetReading> AdReader::read() {
    engine::ServiceClients* services = app_.findModule<engine::ServiceClients>();
    engine::LocalAdNetwork* network = services ? services->localAds() : nullptr;
    engine::AdScreen* screen = services ? services->adScreen() : nullptr;
    if (!network || !screen || (!network->showing() && !network->debuggerShown())) {
        lookReadings_ = 0;
        return std::nullopt;
    }
    TargetReading reading;
    reading.stage = "ad";
    engine::SceneObject* close = screen->closeControl();
    engine::UiElement* element =
        close && close->activeInHierarchy() ? close->getComponent<engine::UiElement>() : nullptr;
    if (!element) {
        reading.waitingFor = "the rewarded ad's countdown";
        return reading;
    }
    // Counts only readings in which the close control is active: with kLookReadings at 30, the
    // first 29 wait and the 30th taps. Later readings of the same ad tap at once, since the count
    // goes back only when the ad is gone.
    if (++lookReadings_ < kLookReadings) {
        reading.waitingFor = "a look at the ad";
        return reading;
    }
    reading.action = TargetReading::Action::tap;
    reading.points = {element->screenRect().centre()};
    return reading;
}

engine::Button* AdReader::offerToTake(engine::SceneObject& panel) {
    if (offerTaken_) return nullptr;
    AdsManager_A* ads = AdsManager_A::Instance.get();
    engine::ServiceClients* services = app_.findModule<engine::ServiceClients>();
    if (!ads || !ads->adsOn() || !services || !services->ads().rewardedReady(ads->rewardedUnit())) return nullptr;
    std::vector<engine::SceneObject*> pending{&panel};
    while (!pending.empty()) {
        engine::SceneObject* object = pending.back();
        pending.pop_back();
        // Skipping an inactive object also skips its children, which are pushed only further down.
        if (!object->activeInHierarchy()) continue;
        for (engine::Button* button : object->getComponents<engine::Button>()) {
            if (button->enabled() && button->operation == "ShowRewarded") {
                // Set on handing the button out, not on a successful tap, so later calls return
                // null until reset().
                offerTaken_ = true;
                return button;
            }
        }
        for (engine::Transform* child : object->transform().children()) pending.push_back(&child->object());
    }
    return nullptr;
}
