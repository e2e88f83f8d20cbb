#pragma once
#include <string>
#include <string_view>

namespace engine {
class Log;
class Settings;
class SettingsSchema;
}  // namespace engine

// The services' keys and identifiers in the settings file (docs/settings.md): section "ads" (the
// ad service's SDK key, the three ad-unit identifiers and an optional SDK state) and section
// "attribution" (the developer key and the name of its callback receiver). They are declared as
// secret texts, so the settings reader never shows them; their form is checked here, when a
// service starts: a value not of its form turns that service off with one log line that names
// the key, never the value.
namespace ServiceSettings {

inline constexpr std::string_view kSdkKey = "ads.sdkKey";
inline constexpr std::string_view kInterstitialUnit = "ads.interstitialUnit";
inline constexpr std::string_view kRewardedUnit = "ads.rewardedUnit";
inline constexpr std::string_view kBannerUnit = "ads.bannerUnit";
inline constexpr std::string_view kSdkState = "ads.sdkState";
inline constexpr std::string_view kDeveloperKey = "attribution.devKey";
inline constexpr std::string_view kReceiver = "attribution.receiver";
inline constexpr std::string_view kDefaultReceiver = "AttributionReceiver";

void declare(engine::SettingsSchema& schema);

// 86 letters, digits, '_' and '-'.
bool isSdkKey(std::string_view text);
// 16 lower-case hexadecimal digits.
bool isAdUnitId(std::string_view text);
// 10 decimal digits.
bool isDeveloperKey(std::string_view text);

// The first ads key not of its form ("" when all are): the key's name, for the log line.
std::string badAdsKey(const engine::Settings& settings);

}  // namespace ServiceSettings
