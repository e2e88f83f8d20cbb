#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One key a settings file may hold, "section.name" ("ads.sdkKey"), with the kind of value it takes,
// its bounds and its value when the file leaves it out.
struct SettingKey {
    enum class Kind { Text, Number, WholeNumber, Flag };

    std::string name;
    Kind kind = Kind::Text;
    // Text: at most `maxLength` characters; with `allowedCharacters`, only those.
    size_t maxLength = 256;
    std::string allowedCharacters;
    // Numbers (and whole numbers): from `minimum` to `maximum`.
    double minimum = 0.0;
    double maximum = 0.0;
    // A key or identifier of a service: its value is never shown, in a message or anywhere else.
    bool secret = false;

    std::string defaultText;
    double defaultNumber = 0.0;
    bool defaultFlag = false;

    static SettingKey text(std::string name, size_t maxLength = 256, std::string defaultText = "");
    // Letters, digits, '-' and '_' only (what service keys and identifiers are made of).
    static SettingKey identifier(std::string name, size_t maxLength, bool secret);
    static SettingKey number(std::string name, double minimum, double maximum, double defaultNumber);
    static SettingKey wholeNumber(std::string name, double minimum, double maximum, double defaultNumber);
    static SettingKey flag(std::string name, bool defaultFlag);
};

// The keys a settings file may hold. Each engine module or game subsystem that reads settings
// declares its keys once, as classes are registered; a settings file is checked against all of
// them when it is read, so a mistyped key or a value out of bounds is a clear error at start-up.
class SettingsSchema {
public:
    // Letters, digits, '-' and '_': what service keys and identifiers are made of.
    static constexpr std::string_view kIdentifierCharacters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

    // False (and nothing changes) when the name is taken or is not "section.name" of
    // identifier characters.
    bool add(SettingKey key);
    const SettingKey* find(std::string_view name) const;
    bool hasSection(std::string_view section) const;
    const std::vector<SettingKey>& keys() const { return keys_; }

private:
    std::vector<SettingKey> keys_;
};

}  // namespace engine
