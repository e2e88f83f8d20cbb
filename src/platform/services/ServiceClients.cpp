/*
 * Owns the ad, analytics, app-events and attribution clients and builds each from the settings
 * when it is first asked for. They report through one event recorder, also made on first use,
 * which writes to files, a browser store or memory, depending on the platform and the data
 * directory. Once a frame `onFrame` lets the clients deliver their queued events, then gives the
 * recorder's sink its turn and logs the problems it reports. Replacements must respect the
 * references between these objects: a recorder can be set only before one exists, and an ad screen
 * goes before its network.
 */
#include "platform/services/ServiceClients.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/services/AdScreen.h"
#include "platform/services/CollectorUrl.h"
#include "platform/services/EventDelivery.h"
#include "platform/services/EventFile.h"
#include "platform/services/EventFileWriter.h"
#include "platform/services/HttpCollector.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalAppEvents.h"
#include "platform/services/LocalAttribution.h"
#include "platform/services/LocalGameAnalytics.h"
#include "platform/services/WebEventStore.h"
#include "platform/settings/Settings.h"
#include "platform/settings/SettingsSchema.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {

constexpr std::string_view kCollectorUrlKey = "analytics.collectorUrl";
constexpr double kDefaultTimeoutSeconds = 5.0;

AdNetworkBehaviour behaviourFrom(const Settings& settings) {
    AdNetworkBehaviour b;
    b.seed = static_cast<uint64_t>(settings.wholeNumber("adNetwork.seed"));
    b.initSeconds = settings.number("adNetwork.initSeconds");
    b.loadSeconds = settings.number("adNetwork.loadSeconds");
    b.fillRate = settings.number("adNetwork.fillRate");
    b.displayFailureRate = settings.number("adNetwork.displayFailureRate");
    b.rewardedSeconds = settings.number("adNetwork.rewardedSeconds");
    b.rewardLabel = settings.text("adNetwork.rewardLabel");
    b.rewardAmount = static_cast<int>(settings.wholeNumber("adNetwork.rewardAmount"));
    // Left empty when the setting is not given, so the network answers with the caller's default
    // instead of a configured text.
    if (settings.given("adNetwork.interstitialTimer"))
        b.interstitialTimer = settings.text("adNetwork.interstitialTimer");
    return b;
}

DeliverySettings deliverySettingsFrom(const Settings& settings) {
    DeliverySettings delivery;
    delivery.batchSize = static_cast<size_t>(settings.wholeNumber("analytics.batchSize"));
    delivery.retrySeconds = settings.number("analytics.retrySeconds");
    // The two settings have separate ranges and can contradict each other; the limit is raised to
    // the first wait, so 60 with a maximum of 30 gives 60.
    delivery.maxRetrySeconds = std::max(delivery.retrySeconds, settings.number("analytics.maxRetrySeconds"));
    return delivery;
}

}  // namespace

ServiceClients::ServiceClients(App& app) : app_(app) {}

ServiceClients::~ServiceClients() {
    // The clients, then the recorder, whose writer's last lines still wake the delivery; then the
    // delivery, which says so when a hanging collector holds the exit.
    adScreen_.reset();
    // These three clients hold a reference to the recorder, so they go before it.
    attribution_.reset();
    appEvents_.reset();
    analytics_.reset();
    ads_.reset();
    // The writer's callback holds a bare pointer to the delivery, so the recorder, which owns the
    // writer, must be gone before `delivery_` is.
    recorder_.reset();
    if (delivery_) delivery_->stop(&app_.log());
}

void ServiceClients::declareSettings(SettingsSchema& schema) {
    // Defaults are read from a default-made struct, so the schema and the struct cannot drift
    // apart.
    const AdNetworkBehaviour d;
    // The upper limit is 2^53 - 1: up to there a double holds every whole number exactly, so a
    // seed is not rounded on its way through the settings.
    schema.add(SettingKey::wholeNumber("adNetwork.seed", 0, 9007199254740991.0, static_cast<double>(d.seed)));
    schema.add(SettingKey::number("adNetwork.initSeconds", 0, 60, d.initSeconds));
    schema.add(SettingKey::number("adNetwork.loadSeconds", 0, 60, d.loadSeconds));
    schema.add(SettingKey::number("adNetwork.fillRate", 0, 1, d.fillRate));
    schema.add(SettingKey::number("adNetwork.displayFailureRate", 0, 1, d.displayFailureRate));
    schema.add(SettingKey::number("adNetwork.rewardedSeconds", 0, 60, d.rewardedSeconds));
    schema.add(SettingKey::text("adNetwork.rewardLabel", 32, d.rewardLabel));
    schema.add(SettingKey::wholeNumber("adNetwork.rewardAmount", 0, 1000000, d.rewardAmount));
    schema.add(SettingKey::text("adNetwork.interstitialTimer", 32));
    schema.add(SettingKey::flag("appEvents.initFails", false));
    schema.add(SettingKey::text("analytics.remoteValue", 64));
    SettingKey url = SettingKey::text(std::string(kCollectorUrlKey), 512);
    url.secret = true;  // it may carry a user and password
    schema.add(std::move(url));
    const DeliverySettings delivery;
    schema.add(SettingKey::wholeNumber("analytics.batchSize", 1, 1000, static_cast<double>(delivery.batchSize)));
    schema.add(SettingKey::number("analytics.retrySeconds", 0.1, 600, delivery.retrySeconds));
    schema.add(SettingKey::number("analytics.maxRetrySeconds", 1, 3600, delivery.maxRetrySeconds));
    schema.add(SettingKey::number("analytics.timeoutSeconds", 0.1, 60, kDefaultTimeoutSeconds));
    const EventFileLimits limits;
    // Declared in KiB while the limits are in bytes: the shift by 10 here is undone in `recorder`.
    // The maximum, 1 << 20 KiB, is 1 GiB.
    schema.add(
        SettingKey::wholeNumber("analytics.fileKiB", 64, 1 << 20, static_cast<double>(limits.rotateBytes >> 10)));
}

EventRecorder& ServiceClients::recorder() {
    // The settings and the data directory are looked at only when the recorder is made; later
    // changes to them do not move it to another sink.
    if (recorder_) return *recorder_;
    const Settings& settings = app_.settings();
    std::optional<CollectorUrl> url;
    if (!settings.text(kCollectorUrlKey).empty()) {
        // An address that cannot be parsed leaves `url` empty. Events are then still recorded, and
        // only their delivery is dropped.
        url = parseCollectorUrl(settings.text(kCollectorUrlKey));
#ifdef __EMSCRIPTEN__
        // In the browser, also a path on the page's own server ("/events").
        if (!url) url = parseCollectorPath(settings.text(kCollectorUrlKey));
        constexpr std::string_view kForms = "an http:// address or a path on the page's server";
#else
        constexpr std::string_view kForms = "an http:// address";
#endif
        if (!url)
            app_.log().warning("analytics: \"" + std::string(kCollectorUrlKey) + "\" is not " + std::string(kForms) +
                               "; events are not delivered");
    }
#ifndef __EMSCRIPTEN__
    if (!dataDirectory_.empty()) {
        auto share = std::make_shared<EventFileShare>();
        EventFileLimits limits;
        limits.rotateBytes = static_cast<uint64_t>(settings.wholeNumber("analytics.fileKiB")) << 10;
        // With `analytics.fileKiB` at 1024, files rotate at 1048576 bytes and the full limit is
        // 3145728.
        limits.fullBytes = 3 * limits.rotateBytes;
        std::string problem;
        if (url) {
            const DeliverySettings delivery = deliverySettingsFrom(settings);
            // Before the writer opens the files: it must see that undelivered events are kept.
            delivery_ = std::make_unique<EventDelivery>(
                dataDirectory_, std::make_unique<HttpCollector>(*url, settings.number("analytics.timeoutSeconds")),
                delivery, share);
        }
        std::unique_ptr<EventFileWriter> writer = EventFileWriter::open(dataDirectory_, &problem, limits, share);
        if (writer) {
            if (delivery_) {
                // The wake-up is connected before the delivery starts. The pointer is bare, which
                // holds because the destructor removes the writer first.
                writer->setWritten([delivery = delivery_.get()](uint64_t) { delivery->wake(); });
                delivery_->start();
            }
            // The recorder takes over the install id and the last sequence number known to the
            // writer, whereas the memory fallback at the end starts with a random id and 0.
            std::string install = writer->installId();
            const uint64_t last = writer->lastSequence();
            recorder_ = std::make_unique<EventRecorder>(std::move(install), last, std::move(writer),
                                                        EventRecorder::Clock{}, EventRecorder::randomHexId());
            return *recorder_;
        }
        // The delivery was made but not started. Dropping it makes `onFrame` and the destructor
        // pass it over, and the code goes on to the memory sink.
        delivery_.reset();
        app_.log().error("analytics: events are kept in memory only: " + problem);
    }
#else
    {
        // `url` is handed over even when empty, so in the browser the store is used with or
        // without a collector.
        auto store = std::make_unique<WebEventStore>(url, deliverySettingsFrom(settings),
                                                     settings.number("analytics.timeoutSeconds"));
        std::string install = store->installId();
        const uint64_t last = store->lastSequence();
        recorder_ = std::make_unique<EventRecorder>(std::move(install), last, std::move(store), EventRecorder::Clock{},
                                                    EventRecorder::randomHexId());
        return *recorder_;
    }
#endif
    // Reached without a data directory or after the writer failed to open; the browser branch has
    // returned by now.
    if (url) app_.log().info("analytics: events are delivered only from a data directory");
    recorder_ = std::make_unique<EventRecorder>(EventRecorder::randomHexId(), 0, std::make_unique<MemoryEventSink>(),
                                                EventRecorder::Clock{}, EventRecorder::randomHexId());
    return *recorder_;
}

bool ServiceClients::setRecorder(std::unique_ptr<EventRecorder> recorder) {
    // Clients keep a reference to the recorder they were made with, so replacing it would leave
    // them with a dead one. Asking for analytics, app events or attribution already creates it, so
    // this has to be called earlier.
    if (recorder_) {
        app_.log().error("analytics: the event recorder is already in use and is not replaced");
        return false;
    }
    recorder_ = std::move(recorder);
    return true;
}

void ServiceClients::setAds(std::unique_ptr<AdMediationClient> client) {
    app_.ui().keepBannerSlot();
    // The screen refers to the old local network, which is destroyed when `ads_` is assigned
    // below, so the screen has to go first.
    adScreen_.reset();
    // Null for any other kind of client and for a null pointer; there is then no ad screen.
    localAds_ = dynamic_cast<LocalAdNetwork*>(client.get());
    if (localAds_) adScreen_ = std::make_unique<AdScreen>(app_, *localAds_);
    if (client) recordDisplays(*client);
    ads_ = std::move(client);
}

AdMediationClient& ServiceClients::ads() {
    if (!ads_) {
        // The game uses the ad client only with ads on: from now on the layout leaves the
        // banner its slot (UiAnchor), before a banner is made.
        app_.ui().keepBannerSlot();
        auto local = std::make_unique<LocalAdNetwork>(behaviourFrom(app_.settings()));
        // `ads_` becomes the owner, and this pointer stays valid because moving a `unique_ptr`
        // does not move the object. It spares a cast wherever the local network itself is needed.
        localAds_ = local.get();
        adScreen_ = std::make_unique<AdScreen>(app_, *local);
        recordDisplays(*local);
        ads_ = std::move(local);
    }
    return *ads_;
}

void ServiceClients::recordDisplays(AdMediationClient& client) {
    // `recorder()` is called when an ad is displayed, not when subscribing, so setting up ads does
    // not create the recorder and `setRecorder` still works afterwards.
    client.events().interstitialDisplayed.subscribe([this](const std::string&) {
        recorder().record("ads", "displayed", EventLine().text("format", "interstitial"));
    });
    client.events().rewardedDisplayed.subscribe(
        [this](const std::string&) { recorder().record("ads", "displayed", EventLine().text("format", "rewarded")); });
}

GameAnalyticsClient& ServiceClients::analytics() {
    // Passing `recorder()` creates the recorder if there is none, and from then on `setRecorder`
    // refuses.
    if (!analytics_)
        analytics_ = std::make_unique<LocalGameAnalytics>(recorder(), app_.settings().text("analytics.remoteValue"));
    return *analytics_;
}

AppEventsClient& ServiceClients::appEvents() {
    if (!appEvents_)
        appEvents_ = std::make_unique<LocalAppEvents>(recorder(), app_.settings().flag("appEvents.initFails"));
    return *appEvents_;
}

AttributionClient& ServiceClients::attribution() {
    if (!attribution_) attribution_ = std::make_unique<LocalAttribution>(recorder());
    return *attribution_;
}

void ServiceClients::gameShownChanged(bool shown) {
    // Creates the client if need be, so a change made before the game first asks for it is still
    // queued and reported at the next `deliver`.
    appEvents().gameShownChanged(shown);
    app_.module<AudioSystem>().setShown(shown);  // hidden, the game is silent
}

void ServiceClients::onFrame() {
    // Unscaled time keeps loads and reward countdowns running while the game's time scale is 0.
    // The clients come before the sink, so lines their handlers record are already with the
    // recorder when the sink gets its turn in this frame.
    if (ads_) ads_->deliver(app_.time().unscaledDeltaTime());
    // The screen is updated only while the network it draws is the client in use.
    if (adScreen_ && localAds_ == ads_.get()) adScreen_->update();
    if (appEvents_) appEvents_->deliver();
    if (recorder_) {
        recorder_->sink().onFrame();
#ifndef __EMSCRIPTEN__
        // A recorder given through `setRecorder` may have another kind of sink; the cast then
        // gives null and the check is skipped.
        if (auto* writer = dynamic_cast<EventFileWriter*>(&recorder_->sink())) {
            const std::string problem = writer->takeProblem();
            if (!problem.empty()) app_.log().error("analytics: cannot record events: " + problem);
        }
        if (delivery_) {
            LogLevel level = LogLevel::Warning;
            // Repeated until an empty line comes back, so several problems are logged in one
            // frame, while the writer above is asked once per frame.
            for (std::string line = delivery_->takeProblem(&level); !line.empty();
                 line = delivery_->takeProblem(&level))
                app_.log().write(level, line);
        }
#else
        if (auto* store = dynamic_cast<WebEventStore*>(&recorder_->sink())) {
            for (std::string line = store->takeProblem(); !line.empty(); line = store->takeProblem())
                app_.log().error(line);
        }
#endif
    }
}

}  // namespace engine
