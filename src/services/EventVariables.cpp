/*
 * Turns game moments into reports for two services, an app event followed by a game-analytics
 * event, and reads the level from the store at the moment of each level report. Starting the
 * component brings up the clients and then a short sequence that sends the opening events. The
 * reward and timer reports are static and reach the clients through the current app, so other code
 * can send them without holding this component.
 */
#include "services/EventVariables.h"

#include "platform/core/App.h"
#include "platform/services/ServiceClients.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/system/AppVersion.h"
#include "platform/time/Time.h"
#include "services/ServiceSettings.h"

namespace {

// Goes through the current app because the static reports and callbacks have no component to ask.
engine::ServiceClients& clients() { return engine::App::current().module<engine::ServiceClients>(); }

int storedLevel() { return engine::App::current().store().getInt(EventVariables::kLevelCount, 0); }

// A fixed score sent with each level event, whatever the player did.
constexpr int kLevelScore = 1500;
constexpr float kValueToSum = 1.0f;

}  // namespace

void EventVariables::Describe(engine::ClassInfo<EventVariables>& info) {
    info.field("version", &EventVariables::version)
        .operation("LevelStart", &EventVariables::LevelStart)
        .operation("LevelComplete", &EventVariables::LevelComplete)
        .operation("LevelFail", &EventVariables::LevelFail)
        .operation("RWStart", &EventVariables::RWStart)
        .operation("RWComplete", &EventVariables::RWComplete)
        .operation("IntersititalTimer", &EventVariables::IntersititalTimer)
        .operation("RemoteValueGA", &EventVariables::RemoteValueGA)
        .classFields([] { EventVariables::attributionOffReported_ = false; });
}

void EventVariables::onStart() {
    engine::ServiceClients& services = clients();
    services.analytics().initialise();
    engine::AppEventsClient& appEvents = services.appEvents();
    // A client that is already running only needs activating. Otherwise activation has to wait for
    // initialisation to end, which InitCallback handles.
    if (appEvents.initialised())
        appEvents.activateApp();
    else
        appEvents.initialise(&EventVariables::InitCallback, &EventVariables::OnHideGame);
    const engine::Settings& settings = app().settings();
    const std::string& key = settings.text(ServiceSettings::kDeveloperKey);
    // The key is checked before the client is touched, so with a bad key attribution is never
    // started while the other services carry on. The static flag keeps a later start of the scene
    // from logging the reason again.
    if (ServiceSettings::isDeveloperKey(key)) {
        services.attribution().setDeveloperKey(key);
        services.attribution().initialise(key, settings.text(ServiceSettings::kReceiver));
    } else if (!attributionOffReported_) {
        attributionOffReported_ = true;
        const std::string name(ServiceSettings::kDeveloperKey);
        if (settings.given(name))
            app().log().warning("attribution: the setting \"" + name +
                                "\" is not of its form; install attribution is off");
        else
            app().log().info("attribution: the settings give no \"" + name + "\"; install attribution is off");
    }
    startSequence(WaitInitialize());
}

// The version is stored before the wait, so it can be read during that second. Two progression
// starts follow: one under the version with score 0, then the one LevelStart sends under its own
// name.
engine::Sequence EventVariables::WaitInitialize() {
    version = std::string(engine::appVersion());
    co_await engine::seconds(1.0);
    clients().analytics().addProgressionEvent(engine::ProgressionStatus::Start, version, std::to_string(storedLevel()),
                                              0);
    LevelStart();
    clients().analytics().setCustomDimension01("TestDimension");
}

void EventVariables::LevelStart() {
    // With a saved level of 7 the app event carries the number 7 and the analytics event the text
    // "7".
    clients().appEvents().logAppEvent("LevelStart", kValueToSum, {{"fb_level", storedLevel()}});
    clients().analytics().addProgressionEvent(engine::ProgressionStatus::Start, "LevelStart",
                                              std::to_string(storedLevel()), kLevelScore);
}

// The saved level is read during the call, so a caller that saves the next level first would have
// that one reported as completed.
void EventVariables::LevelComplete() {
    clients().appEvents().logAppEvent("LevelComplete", kValueToSum,
                                      {{"fb_level", storedLevel()}, {"fb_description", std::string("Test")}});
    clients().analytics().addProgressionEvent(engine::ProgressionStatus::Complete, "LevelComplete",
                                              std::to_string(storedLevel()), kLevelScore);
}

void EventVariables::LevelFail() {
    clients().appEvents().logAppEvent("LevelFail", kValueToSum,
                                      {{"fb_level", storedLevel()}, {"fb_description", std::string("Test")}});
    clients().analytics().addProgressionEvent(engine::ProgressionStatus::Fail, "LevelFail",
                                              std::to_string(storedLevel()), kLevelScore);
}

// The gift is not reported at the start: the parameter is ignored and the resource amount is 0.
void EventVariables::RWStart(int /*giftValue*/) {
    clients().appEvents().logAppEvent("RWStart", kValueToSum,
                                      {{"fb_level", storedLevel()}, {"fb_description", std::string("Test")}});
    clients().analytics().addResourceEvent(engine::ResourceFlow::Source, "RWStart", 0.0f, std::to_string(storedLevel()),
                                           "Test");
}

// The gift travels only in the app event's description. For 25 coins that is 25, while the
// resource event still has amount 0.
void EventVariables::RWComplete(int giftValue) {
    clients().appEvents().logAppEvent("RWComplete", kValueToSum,
                                      {{"fb_level", storedLevel()}, {"fb_description", giftValue}});
    clients().analytics().addResourceEvent(engine::ResourceFlow::Source, "RWComplete", 0.0f,
                                           std::to_string(storedLevel()), "Test");
}

// Here "fb_level" holds the seconds waited, not a level: after 40 seconds both events carry 40.
void EventVariables::IntersititalTimer(int giftValue) {
    clients().appEvents().logAppEvent("IntersititalTimer", kValueToSum, {{"fb_level", giftValue}});
    clients().analytics().addResourceEvent(engine::ResourceFlow::Source, "IntersititalTimer", 0.0f,
                                           std::to_string(giftValue), "Test");
}

void EventVariables::RemoteValueGA() {
    engine::GameAnalyticsClient& analytics = clients().analytics();
    // Until the remote configuration is ready the earlier value stays, which is empty at first;
    // "1" is the fallback passed for a missing "VALUE".
    if (analytics.remoteConfigsReady()) valueForXX = analytics.remoteConfigsValue("VALUE", "1");
}

// Runs when initialisation has ended, whether it worked or not, so the state is tested again
// before activating.
void EventVariables::InitCallback() {
    engine::AppEventsClient& appEvents = clients().appEvents();
    if (appEvents.initialised())
        appEvents.activateApp();
    else
        engine::App::current().log().info("analytics: the app-events client failed to initialise");
}

// Returning to the game sets the scale to exactly 1, not to what it was before hiding. While it is
// 0, waits in game time stand still, including the one in WaitInitialize.
void EventVariables::OnHideGame(bool shown) { engine::App::current().time().setTimeScale(shown ? 1.0 : 0.0); }
