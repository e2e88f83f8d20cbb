/*
 * Runs the service clients inside an app and follows recorded events from the recorder through
 * delivery to an HTTP collector on the loopback interface. Settings are declared and parsed first,
 * then the data directory is set, and only then are events recorded, because delivery needs both
 * an address and a directory. The collector answers on its own thread, so tests wait for ids or
 * batches before they check anything. Captured log entries show what was reported and that the
 * address's password is not among it.
 */
#include <gtest/gtest.h>

#include "platform/file/FileWrite.h"
#include "platform/services/EventDelivery.h"
#include "platform/services/LoopbackCollector.h"
#include "platform/services/ServiceClients.h"
#include "platform/settings/Settings.h"
#include "platform/settings/SettingsSchema.h"
#include "platform/store/TemporaryDirectory.h"
#include "support/TestApp.h"

namespace {

using pawmend::testing::LoopbackCollector;
using pawmend::testing::readTextFile;
using pawmend::testing::TemporaryDirectory;

// Put into collector addresses and then searched for in the log and the event file. It has to be a
// text that would not occur there by chance.
constexpr const char* kSecret = "XYZZY-pa55";

class ServiceClientsDelivery : public pawmend::testing::TestApp {
protected:
    engine::ServiceClients& clients() { return app.module<engine::ServiceClients>(); }

    // Builds a settings file with just an analytics section and gives it to the app. Call it
    // before the data directory is set, so that delivery finds the address.
    void useAnalyticsSettings(const nlohmann::json& analytics) {
        engine::SettingsSchema& schema = app.settingsSchema();
        // The keys are declared only if they are absent, since a schema takes each name once.
        if (!schema.find("analytics.collectorUrl")) engine::ServiceClients::declareSettings(schema);
        std::string problem;
        std::optional<engine::Settings> settings =
            engine::Settings::parse(nlohmann::json{{"analytics", analytics}}.dump(), "settings.json", schema, &problem);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(settings) << problem;
        app.setSettings(std::move(*settings));
    }

    std::string everythingLogged() {
        std::string text;
        for (const auto& entry : logs.entries) text += entry.message + "\n";
        return text;
    }
};

// The local clients keep the recorder they were made with: one set after it is in use is
// refused, and their events still reach the recorder the module holds.
TEST_F(ServiceClientsDelivery, ARecorderInUseIsNeverReplaced) {
    // Each call makes a separate recorder with its own memory sink, so the test can tell by
    // address which one is held.
    auto memoryRecorder = [] {
        return std::make_unique<engine::EventRecorder>("00000000000000aa", 0,
                                                       std::make_unique<engine::MemoryEventSink>());
    };
    useAnalyticsSettings(nlohmann::json::object());
    // Nothing has used a recorder yet, so this one is accepted. The three client calls that follow
    // put it to use.
    ASSERT_TRUE(clients().setRecorder(memoryRecorder()));
    engine::EventRecorder& first = clients().recorder();
    clients().analytics().initialise();
    clients().appEvents().activateApp();
    clients().attribution().setDeveloperKey("4815162342");
    EXPECT_FALSE(clients().setRecorder(memoryRecorder()));
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "already in use"), 1u);
    EXPECT_EQ(&clients().recorder(), &first);
    clients().analytics().initialise();
    clients().appEvents().activateApp();
    clients().attribution().setDeveloperKey("4815162342");
    // Three events from before the refused call and three from after it all land in the first
    // sink. The cast throws if the module holds another kind of sink.
    EXPECT_EQ(dynamic_cast<engine::MemoryEventSink&>(clients().recorder().sink()).lines.size(), 6u);
}

// An address not of its form turns delivery off with one line naming the key, never the value
// (which may carry a password).
TEST_F(ServiceClientsDelivery, ABadAddressIsOneLineNamingTheKey) {
    // The secret sits in a different place each time: as the password, in the path after a port
    // above 65535, and as the whole value with no scheme.
    for (const std::string& url : {std::string("https://u:") + kSecret + "@h/e",
                                   std::string("http://h:99999/") + kSecret, std::string(kSecret)}) {
        SCOPED_TRACE(url);
        // A new app for each address, so the warning counts start from zero.
        engine::App fresh;
        engine::CapturingSink captured;
        fresh.log().redirect(captured);
        engine::registerPlatformModules(fresh);
        engine::ServiceClients::declareSettings(fresh.settingsSchema());
        std::string problem;
        std::optional<engine::Settings> settings =
            engine::Settings::parse(nlohmann::json{{"analytics", {{"collectorUrl", url}}}}.dump(), "settings.json",
                                    fresh.settingsSchema(), &problem);
        ASSERT_TRUE(settings) << problem;
        fresh.setSettings(std::move(*settings));
        TemporaryDirectory dir;
        auto& services = fresh.module<engine::ServiceClients>();
        services.setDataDirectory(dir.path());
        services.recorder().record("analytics", "initialize");
        EXPECT_EQ(services.delivery(), nullptr);
        EXPECT_EQ(captured.count(engine::LogLevel::Warning, "\"analytics.collectorUrl\""), 1u);
        // The line naming the key is also the only warning, so the first count cannot hide a
        // second message worded differently.
        EXPECT_EQ(captured.count(engine::LogLevel::Warning), 1u);
        for (const auto& entry : captured.entries) EXPECT_EQ(entry.message.find(kSecret), std::string::npos);
    }
}

// With a collector and a data directory, what the clients record reaches the collector with its
// credentials, and neither the address nor the password is logged or recorded.
TEST_F(ServiceClientsDelivery, RecordedEventsReachTheCollectorAndTheAddressIsNeverShown) {
    TemporaryDirectory dir;
    LoopbackCollector collector;
    const std::string url =
        "http://writer:" + std::string(kSecret) + "@127.0.0.1:" + std::to_string(collector.port()) + "/events";
    useAnalyticsSettings({{"collectorUrl", url}, {"batchSize", 2}});
    clients().setDataDirectory(dir.path());
    // Five events at two a batch need at least three batches: 2, 2 and 1. More are allowed, as a
    // batch may go out before it is full.
    for (int i = 0; i < 5; ++i) clients().recorder().record("analytics", "progression");
    ASSERT_NE(clients().delivery(), nullptr);
    EXPECT_TRUE(collector.waitForIds(5, 30.0));
    // Frames are run before the log is read, so that anything reported during a frame is searched
    // too.
    frames(2);
    EXPECT_GE(collector.batches(), 3u);                                               // two a batch
    EXPECT_EQ(collector.authorizations().front(), "Basic d3JpdGVyOlhZWlpZLXBhNTU=");  // writer:XYZZY-pa55
    const std::string logged = everythingLogged();
    EXPECT_EQ(logged.find(kSecret), std::string::npos) << logged;
    // The port is looked for because it is the part of the address that differs from run to run.
    EXPECT_EQ(logged.find(std::to_string(collector.port())), std::string::npos) << logged;
    EXPECT_EQ(readTextFile(dir.path() / "events.jsonl").find(kSecret), std::string::npos);
}

// An event the collector refuses as malformed goes to the dead-letter file with one error line
// naming it, and the events after it are delivered.
TEST_F(ServiceClientsDelivery, AMalformedEventIsSetAsideWithOneErrorAndTheRestDelivered) {
    TemporaryDirectory dir;
    LoopbackCollector collector;
    // An event's id is the install id, a dash and its number, so this names the third event of the
    // install written below.
    collector.refuse({"00000000000000aa-3"}, 400);
    useAnalyticsSettings({{"collectorUrl", collector.url()}, {"batchSize", 4}});
    // Must be in place before the data directory is set; otherwise the install would get another
    // id and the refusal would match nothing.
    engine::writeWholeFile(dir.path() / "install.txt", "00000000000000aa\n", nullptr);
    clients().setDataDirectory(dir.path());
    // With four in a batch, event 3 can take its neighbours down with it, as the collector refuses
    // the whole batch. All nine others must still arrive.
    for (int i = 0; i < 10; ++i) clients().recorder().record("analytics", "progression");
    EXPECT_TRUE(collector.waitForIds(9, 30.0));
    const std::string deadLetter = (dir.path() / "events.dead-letter.jsonl").string();
    // The last id can be taken before the refusal is logged, so up to 600 frames are run until an
    // error shows up.
    for (int i = 0; i < 600 && logs.count(engine::LogLevel::Error) == 0; ++i) frames(1);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "refused an event as malformed (400); it is kept in " + deadLetter),
              1u);
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(collector.taken().count("00000000000000aa-3"), 0u);
    EXPECT_NE(readTextFile(deadLetter).find("\"seq\":3,"), std::string::npos);
}

// At exit a collector that does not answer holds the exit for a bounded time, and one line says so.
TEST(ServiceClientsExit, AHangingCollectorAtExitIsSaidOnce) {
    TemporaryDirectory dir;
    LoopbackCollector collector;
    // Several stalls are scripted so that a repeated request would hang as well. A stalled batch
    // counts as received, but none of its events as taken.
    collector.script({LoopbackCollector::stall(), LoopbackCollector::stall(), LoopbackCollector::stall()});
    // Declared outside the block because the expected line is written while the app is being
    // destroyed at the block's end.
    engine::CapturingSink captured;
    {
        engine::App app;
        app.log().redirect(captured);
        engine::registerPlatformModules(app);
        engine::ServiceClients::declareSettings(app.settingsSchema());
        std::string problem;
        // The request timeout of 30 s is far longer than the 2 s allowed at exit, so it is the
        // exit's own limit that ends the wait.
        std::optional<engine::Settings> settings = engine::Settings::parse(
            nlohmann::json{{"analytics", {{"collectorUrl", collector.url()}, {"timeoutSeconds", 30}}}}.dump(),
            "settings.json", app.settingsSchema(), &problem);
        ASSERT_TRUE(settings) << problem;
        app.setSettings(std::move(*settings));
        auto& services = app.module<engine::ServiceClients>();
        services.setDataDirectory(dir.path());
        // The loop below holds the test until the collector has the request, so that the app goes
        // down with a batch unanswered.
        services.recorder().record("analytics", "initialize");
        while (collector.batches() == 0) std::this_thread::yield();
    }
    EXPECT_EQ(captured.count(engine::LogLevel::Warning, "at exit the collector has not answered within 2 s"), 1u);
    EXPECT_EQ(captured.entries.size(), 1u);
}

}  // namespace
