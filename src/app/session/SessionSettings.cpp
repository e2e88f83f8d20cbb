/*
 * Carries settings into a session log and back out for a replay. `record` stores the given
 * non-secret values as JSON text plus an on/off state per service; `forReplay` rebuilds a settings
 * document from them, has it parsed against the schema, and uses `services` again to confirm that
 * the states match.
 */
#include "app/session/SessionSettings.h"

#include <nlohmann/json.hpp>

#include "platform/settings/Settings.h"
#include "platform/settings/SettingsSchema.h"
#include "services/ServiceSettings.h"

namespace SessionSettings {

namespace {

constexpr std::string_view kAds = "ads";
constexpr std::string_view kAttribution = "attribution";

// Splits the key at its first dot, so "a.b" sets `b` inside section `a`, creating the section when
// it is absent.
void put(nlohmann::json& sections, std::string_view key, nlohmann::json value) {
    const size_t dot = key.find('.');
    sections[std::string(key.substr(0, dot))][std::string(key.substr(dot + 1))] = std::move(value);
}

}  // namespace

void record(const engine::Settings& settings, const engine::SettingsSchema& schema, SessionLog& log) {
    for (const engine::SettingKey& key : schema.keys()) {
        // Keys left at their default are not logged, so a replay takes this build's default for
        // them.
        if (key.secret || !settings.given(key.name)) continue;
        nlohmann::json value;
        switch (key.kind) {
            case engine::SettingKey::Kind::Text:
                value = settings.text(key.name);
                break;
            case engine::SettingKey::Kind::Number:
                value = settings.number(key.name);
                break;
            case engine::SettingKey::Kind::WholeNumber:
                value = settings.wholeNumber(key.name);
                break;
            case engine::SettingKey::Kind::Flag:
                value = settings.flag(key.name);
                break;
        }
        // The dump keeps the type: text 3 is stored as "3" with its quotes, the number as a bare
        // 3, and `forReplay` parses either back.
        log.settings.push_back({key.name, value.dump()});
    }
    log.services = services(settings);
}

std::vector<SessionLog::Service> services(const engine::Settings& settings) {
    return {
        {std::string(kAds), ServiceSettings::badAdsKey(settings).empty()},
        {std::string(kAttribution), ServiceSettings::isDeveloperKey(settings.text(ServiceSettings::kDeveloperKey))}};
}

// `problem` must not be null here: the failures below write to it unchecked.
std::optional<engine::Settings> forReplay(const SessionLog& log, const engine::SettingsSchema& schema,
                                          const std::string& source, std::string* problem) {
    nlohmann::json sections = nlohmann::json::object();
    for (const SessionLog::Setting& setting : log.settings) {
        const engine::SettingKey* key = schema.find(setting.key);
        if (!key || key->secret) {
            *problem = source + ": setting \"" + setting.key + "\" is " +
                       (key ? "secret and never recorded" : "not a key of this build");
            return std::nullopt;
        }
        // With exceptions off, malformed text gives a discarded value instead of throwing.
        put(sections, setting.key, nlohmann::json::parse(setting.value, nullptr, false));
    }
    // Secret keys are not in the log, so a service that was on gets filler text; one that was off
    // gets no keys.
    for (const SessionLog::Service& service : log.services) {
        if (!service.on) continue;
        if (service.name == kAds) {
            put(sections, ServiceSettings::kSdkKey, std::string(86, 'r'));
            for (std::string_view unit :
                 {ServiceSettings::kInterstitialUnit, ServiceSettings::kRewardedUnit, ServiceSettings::kBannerUnit})
                put(sections, unit, "0000000000000000");
        } else if (service.name == kAttribution) {
            put(sections, ServiceSettings::kDeveloperKey, "0000000000");
        }
    }
    std::optional<engine::Settings> settings = engine::Settings::parse(sections.dump(), source, schema, problem);
    if (!settings) return std::nullopt;
    // Filler alone proves nothing, so the states are worked out again from the parsed settings. A
    // recorded name that `services` does not list fails too; a log without services skips the
    // check.
    if (!log.services.empty()) {
        const std::vector<SessionLog::Service> states = services(*settings);
        for (const SessionLog::Service& recorded : log.services) {
            bool found = false;
            for (const SessionLog::Service& state : states)
                found = found || (state.name == recorded.name && state.on == recorded.on);
            if (!found) {
                *problem = source + ": service \"" + recorded.name + "\" cannot be " + (recorded.on ? "on" : "off") +
                           " in this build as it was recorded";
                return std::nullopt;
            }
        }
    }
    return settings;
}

}  // namespace SessionSettings
