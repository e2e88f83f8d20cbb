/*
 * Declares the service keys to the settings schema and checks their form by length and permitted
 * characters. The checks are separate from the declaration, so a service can test its own keys
 * when it starts and stay off by itself.
 */
#include "services/ServiceSettings.h"

#include <algorithm>

#include "platform/settings/Settings.h"
#include "platform/settings/SettingsSchema.h"

namespace ServiceSettings {

namespace {

bool allOf(std::string_view text, std::string_view allowed) {
    // An empty text passes, since it has no character outside the set; the callers' exact length
    // checks are what reject it.
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

engine::SettingKey secretText(std::string_view name, size_t maxLength) {
    engine::SettingKey key = engine::SettingKey::text(std::string(name), maxLength);
    key.secret = true;
    return key;
}

}  // namespace

void declare(engine::SettingsSchema& schema) {
    schema.add(secretText(kSdkKey, 128));
    schema.add(secretText(kInterstitialUnit, 64));
    schema.add(secretText(kRewardedUnit, 64));
    schema.add(secretText(kBannerUnit, 64));
    // The SDK state and the receiver name are not marked secret, unlike the keys and unit
    // identifiers.
    schema.add(engine::SettingKey::text(std::string(kSdkState), 16));
    schema.add(secretText(kDeveloperKey, 64));
    engine::SettingKey receiver = engine::SettingKey::identifier(std::string(kReceiver), 64, false);
    receiver.defaultText = std::string(kDefaultReceiver);
    schema.add(std::move(receiver));
}

bool isSdkKey(std::string_view text) {
    return text.size() == 86 && allOf(text, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-");
}

bool isAdUnitId(std::string_view text) { return text.size() == 16 && allOf(text, "0123456789abcdef"); }

bool isDeveloperKey(std::string_view text) { return text.size() == 10 && allOf(text, "0123456789"); }

// Stops at the first bad key, so when both the SDK key and the banner unit are malformed, only the
// SDK key is named.
std::string badAdsKey(const engine::Settings& settings) {
    if (!isSdkKey(settings.text(kSdkKey))) return std::string(kSdkKey);
    for (std::string_view unit : {kInterstitialUnit, kRewardedUnit, kBannerUnit}) {
        if (!isAdUnitId(settings.text(unit))) return std::string(unit);
    }
    return "";
}

}  // namespace ServiceSettings
