/*
 * Describes settings keys and keeps them in a list that grows only through add, where names are
 * checked. The factory functions set the fields their kind uses and validate nothing. Lookups walk
 * the list in order of declaration, and a section exists only as the first part of some key's
 * name.
 */
#include "platform/settings/SettingsSchema.h"

#include <algorithm>

namespace engine {

namespace {

bool isIdentifier(std::string_view word) {
    return !word.empty() && word.size() <= 64 &&
           word.find_first_not_of(SettingsSchema::kIdentifierCharacters) == std::string_view::npos;
}

}  // namespace

SettingKey SettingKey::text(std::string name, size_t maxLength, std::string defaultText) {
    SettingKey key;
    key.name = std::move(name);
    key.maxLength = maxLength;
    key.defaultText = std::move(defaultText);
    return key;
}

SettingKey SettingKey::identifier(std::string name, size_t maxLength, bool secret) {
    // Starting from text() leaves the kind at Text and the default empty.
    SettingKey key = text(std::move(name), maxLength);
    key.allowedCharacters = std::string(SettingsSchema::kIdentifierCharacters);
    key.secret = secret;
    return key;
}

SettingKey SettingKey::number(std::string name, double minimum, double maximum, double defaultNumber) {
    SettingKey key;
    key.name = std::move(name);
    key.kind = Kind::Number;
    key.minimum = minimum;
    key.maximum = maximum;
    key.defaultNumber = defaultNumber;
    return key;
}

SettingKey SettingKey::wholeNumber(std::string name, double minimum, double maximum, double defaultNumber) {
    SettingKey key = number(std::move(name), minimum, maximum, defaultNumber);
    // Must follow the call to number(), which sets the kind to Number.
    key.kind = Kind::WholeNumber;
    return key;
}

SettingKey SettingKey::flag(std::string name, bool defaultFlag) {
    SettingKey key;
    key.name = std::move(name);
    key.kind = Kind::Flag;
    key.defaultFlag = defaultFlag;
    return key;
}

bool SettingsSchema::add(SettingKey key) {
    const size_t dot = key.name.find('.');
    // The npos test comes first because npos + 1 wraps to 0, and "ads" would then pass as both
    // halves. The split is at the first dot, so "a.b.c" leaves "b.c", whose dot is not an
    // identifier character.
    if (dot == std::string::npos || !isIdentifier(std::string_view(key.name).substr(0, dot)) ||
        !isIdentifier(std::string_view(key.name).substr(dot + 1)) || find(key.name))
        return false;
    keys_.push_back(std::move(key));
    return true;
}

const SettingKey* SettingsSchema::find(std::string_view name) const {
    auto it = std::find_if(keys_.begin(), keys_.end(), [&](const SettingKey& key) { return key.name == name; });
    // The pointer leads into the vector, so a later add() may invalidate it.
    return it == keys_.end() ? nullptr : &*it;
}

bool SettingsSchema::hasSection(std::string_view section) const {
    return std::any_of(keys_.begin(), keys_.end(), [&](const SettingKey& key) {
        // The size test keeps the index in range, and the dot test demands a whole section name:
        // "ad" is a prefix of "ads.sdkKey", but the next character is 's'.
        return key.name.size() > section.size() && key.name.compare(0, section.size(), section) == 0 &&
               key.name[section.size()] == '.';
    });
}

}  // namespace engine
