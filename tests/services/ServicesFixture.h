#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/GameClasses.h"
#include "platform/services/EventRecorder.h"
#include "platform/services/ServiceClients.h"
#include "platform/settings/Settings.h"
#include "platform/store/MemoryStore.h"
#include "services/ServicesClasses.h"
#include "support/TestApp.h"

namespace pawmend::testing {

// Keys of the right form, none of them real.
inline constexpr const char* kTestSdkKey =
    "Tk3y-_0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_9876543210zyxwvu";
inline constexpr const char* kTestInterstitialUnit = "0123456789abcdef";
inline constexpr const char* kTestRewardedUnit = "fedcba9876543210";
inline constexpr const char* kTestBannerUnit = "00112233aabbccdd";
inline constexpr const char* kTestDeveloperKey = "4815162342";

// The settings text with every service key of its form, plus `extra` sections' keys.
inline std::string validServiceSettings(const std::string& adsExtra = "", const std::string& more = "") {
    return std::string(R"({"ads": {"sdkKey": ")") + kTestSdkKey + R"(", "interstitialUnit": ")" +
           kTestInterstitialUnit + R"(", "rewardedUnit": ")" + kTestRewardedUnit + R"(", "bannerUnit": ")" +
           kTestBannerUnit + "\"" + adsExtra + R"(}, "attribution": {"devKey": ")" + kTestDeveloperKey + "\"}" + more +
           "}";
}

// A TestApp with the services' classes and settings keys, an in-memory store, and the event
// recorder writing to memory with a fixed clock.
class ServicesTest : public TestApp {
protected:
    ServicesTest() {
        registerServicesClasses(app.classes());
        declareGameSettings(app.settingsSchema());
        app.setStore(std::make_unique<engine::MemoryStore>());
        clients().setRecorder(std::make_unique<engine::EventRecorder>(
            "00000000000000aa", 0, std::make_unique<engine::MemoryEventSink>(), [] { return int64_t{1000}; }));
    }

    engine::ServiceClients& clients() { return app.module<engine::ServiceClients>(); }

    // Reads `text` as the settings file; a failed parse fails the test.
    void useSettings(const std::string& text) {
        std::string problem;
        std::optional<engine::Settings> settings =
            engine::Settings::parse(text, "settings.json", app.settingsSchema(), &problem);
        ASSERT_TRUE(settings) << problem;
        app.setSettings(std::move(*settings));
    }

    std::vector<nlohmann::json> events() {
        std::vector<nlohmann::json> parsed;
        auto& sink = dynamic_cast<engine::MemoryEventSink&>(clients().recorder().sink());
        for (const std::string& line : sink.lines) parsed.push_back(nlohmann::json::parse(line));
        return parsed;
    }
    // "client call" of every event so far.
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        for (const nlohmann::json& e : events())
            out.push_back(e["client"].get<std::string>() + " " + e["call"].get<std::string>());
        return out;
    }
    void clearEvents() { dynamic_cast<engine::MemoryEventSink&>(clients().recorder().sink()).lines.clear(); }
};

}  // namespace pawmend::testing
