#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/session/SessionLog.h"

namespace engine {
class Settings;
class SettingsSchema;
}  // namespace engine

// What of the settings a session's outcome depends on, for its log: the values of the non-secret
// keys the settings file gave (the ad network's behaviour, the SDK state, ...) and, for each
// service with secret keys ("ads", "attribution"), whether its keys were of their form, which is
// all the game sees of them. A key's value is never written.
namespace SessionSettings {

void record(const engine::Settings& settings, const engine::SettingsSchema& schema, SessionLog& log);

// The services' states under `settings`, in the order `record` writes them.
std::vector<SessionLog::Service> services(const engine::Settings& settings);

// The settings a replay of `log` runs with: the recorded values, and keys of the right form (none
// real) for each service that was on. None, with `problem` naming `source` and the key, when a
// recorded key is unknown to this build, secret, or out of its bounds, or the services would not
// come out as recorded.
std::optional<engine::Settings> forReplay(const SessionLog& log, const engine::SettingsSchema& schema,
                                          const std::string& source, std::string* problem);

}  // namespace SessionSettings
