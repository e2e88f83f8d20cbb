#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/App.h"
#include "platform/services/AdMediationClient.h"
#include "platform/services/AppEventsClient.h"
#include "platform/services/AttributionClient.h"
#include "platform/services/EventRecorder.h"
#include "platform/services/GameAnalyticsClient.h"

namespace engine {

class AdScreen;
class EventDelivery;
class LocalAdNetwork;
class SettingsSchema;
class Settings;

// The App's service clients: an ad-mediation client, a game-analytics client, a social-network
// app-events client and an install-attribution client. By default they are this build's local
// ones, made on first use from the App's settings; tests may put others in first.
//
// Their events reach the game here, in `onFrame` (frame step 1, after the input and the UI's
// pointer callbacks, before the fixed steps): the ad network's loads, shows and rewards, the
// app-events client's init-complete and hide-game callbacks. The analytics clients record every
// call, and each ad displayed, through one EventRecorder: into events.jsonl in the data directory when one is set
// (written on a thread of its own), else in memory. With a collector address in the settings
// ("analytics.collectorUrl") and a data directory, an EventDelivery sends them there on a thread
// of its own.
class ServiceClients final : public AppModule {
public:
    explicit ServiceClients(App& app);
    ~ServiceClients() override;

    // The keys of the local clients and the delivery: sections "adNetwork", "analytics" and
    // "appEvents".
    static void declareSettings(SettingsSchema& schema);

    // Where events.jsonl goes; before the first event (the front end sets it once the data
    // directory is known). Without one, events stay in memory.
    void setDataDirectory(std::filesystem::path directory) { dataDirectory_ = std::move(directory); }

    AdMediationClient& ads();
    GameAnalyticsClient& analytics();
    AppEventsClient& appEvents();
    AttributionClient& attribution();
    EventRecorder& recorder();
    // The delivery to the collector, when there is one (after the first event).
    EventDelivery* delivery() const { return delivery_.get(); }
    // Events recorded in this run (0 before the first).
    uint64_t eventsRecorded() const { return recorder_ ? recorder_->recorded() : 0; }

    void setAds(std::unique_ptr<AdMediationClient> client);
    void setAnalytics(std::unique_ptr<GameAnalyticsClient> client) { analytics_ = std::move(client); }
    void setAppEvents(std::unique_ptr<AppEventsClient> client) { appEvents_ = std::move(client); }
    void setAttribution(std::unique_ptr<AttributionClient> client) { attribution_ = std::move(client); }
    // Only before the recorder is first used: the local clients and the delivery keep the one
    // they were made with, so a recorder once made is never replaced (false, with an error line).
    bool setRecorder(std::unique_ptr<EventRecorder> recorder);

    // The local ad network when it is the ad client (and has been made); else none.
    LocalAdNetwork* localAds() const { return localAds_; }
    // What the local ad network shows on screen (with it); else none.
    AdScreen* adScreen() const { return adScreen_.get(); }

    // The front end: the game was shown (focus regained, window restored, tab visible) or hidden.
    void gameShownChanged(bool shown);

    void onFrame() override;

private:
    // Records each ad the player is shown (client "ads", call "displayed", its "format"), beside
    // the analytics clients' events: what an operator counts per session. The ad-unit identifiers
    // are secret and never recorded.
    void recordDisplays(AdMediationClient& client);

    App& app_;
    std::filesystem::path dataDirectory_;
    // Declared before the recorder, so that it goes after it: the writer's last lines still wake
    // it, and it sends them before it stops.
    std::unique_ptr<EventDelivery> delivery_;
    std::unique_ptr<EventRecorder> recorder_;
    std::unique_ptr<AdMediationClient> ads_;
    std::unique_ptr<GameAnalyticsClient> analytics_;
    std::unique_ptr<AppEventsClient> appEvents_;
    std::unique_ptr<AttributionClient> attribution_;
    LocalAdNetwork* localAds_ = nullptr;
    std::unique_ptr<AdScreen> adScreen_;
};

}  // namespace engine
