/*
 * Turns settings text into a table of values checked against a schema. The constructor fills the
 * table with an entry for each declared key at its default; parse then overwrites the entries the
 * text names, and stops at the first thing that does not fit, discarding the half-filled object.
 * readFile only adds the reading of the bytes. The getters look a key up in the finished table and
 * fall back to an empty value, so they report no error for an undeclared name.
 */
#include "platform/settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/NumberText.h"
#include "platform/core/PrintableText.h"
#include "platform/file/FileRead.h"
#include "platform/scene/FieldValueReader.h"
#include "platform/scene/JsonReader.h"

namespace engine {

namespace {

using nlohmann::json;

std::string number(double value) { return numberText(value); }

// What a value was, for a message. No text from the file appears (any text may be a key pasted
// in the wrong place): a text is told by its length, a secret's other values by their kind.
std::string described(const json& value, const SettingKey& key) {
    if (value.is_string())
        return "a text of " + std::to_string(value.get_ref<const std::string&>().size()) + " characters";
    // Has to come before the dump below, which would print a secret given as a number.
    if (key.secret) return "a value that is not a text";
    // Objects and arrays may hold texts deeper down, so they must not reach the dump either.
    if (value.is_object() || value.is_array()) return scene_values::describe(value);
    return value.dump();  // a number, true, false or null
}

std::string expectation(const SettingKey& key) {
    switch (key.kind) {
        case SettingKey::Kind::Text:
            return "a text of at most " + std::to_string(key.maxLength) + " characters" +
                   (key.allowedCharacters.empty() ? std::string() : " (letters, digits, '-' and '_')");
        case SettingKey::Kind::Number:
            return "a number from " + number(key.minimum) + " to " + number(key.maximum);
        case SettingKey::Kind::WholeNumber:
            return "a whole number from " + number(key.minimum) + " to " + number(key.maximum);
        case SettingKey::Kind::Flag:
            return "true or false";
    }
    return "";
}

// The value of `key` from `value`; false when it does not fit.
template <class Value>
bool readValue(const json& value, const SettingKey& key, Value& out) {
    // Writes to `out` only once the value has passed its checks, and only the member of the key's
    // kind. The type is a template parameter because Settings::Value is private and cannot be
    // named here.
    switch (key.kind) {
        case SettingKey::Kind::Text: {
            if (!value.is_string()) return false;
            const std::string& text = value.get_ref<const std::string&>();
            if (text.size() > key.maxLength) return false;
            if (!key.allowedCharacters.empty() && text.find_first_not_of(key.allowedCharacters) != std::string::npos)
                return false;
            // Control characters never belong in a setting (a key pasted with its line break).
            for (unsigned char c : text) {
                // The loop variable must be unsigned: as signed chars, the bytes of non-ASCII
                // UTF-8 letters would be negative and be refused as below 0x20.
                if (c < 0x20 || c == 0x7f) return false;
            }
            out.text = text;
            return true;
        }
        case SettingKey::Kind::Number:
        case SettingKey::Kind::WholeNumber: {
            if (!value.is_number()) return false;
            const double d = value.get<double>();
            // Both bounds are allowed values: for 0 to 1, exactly 1 passes and 1.5 fails.
            if (!std::isfinite(d) || d < key.minimum || d > key.maximum) return false;
            // Judged by value, not by spelling: 3.0 is whole, 3.5 is not.
            if (key.kind == SettingKey::Kind::WholeNumber && std::floor(d) != d) return false;
            out.number = d;
            return true;
        }
        case SettingKey::Kind::Flag:
            // Only true and false themselves pass; 0, 1 and "true" are refused.
            if (!value.is_boolean()) return false;
            out.flag = value.get<bool>();
            return true;
    }
    return false;
}

}  // namespace

// Gives each declared key an entry, which parse relies on when it looks up a slot; `given` stays
// false until a file names the key.
Settings::Settings(const SettingsSchema& schema) {
    for (const SettingKey& key : schema.keys()) {
        Value value;
        value.text = key.defaultText;
        value.number = key.defaultNumber;
        value.flag = key.defaultFlag;
        values_.emplace(key.name, std::move(value));
    }
}

std::optional<Settings> Settings::parse(std::string_view text, const std::string& source, const SettingsSchema& schema,
                                        std::string* problem) {
    // `problem` may be null when the caller wants no message.
    auto fail = [&](const std::string& what) -> std::optional<Settings> {
        if (problem) *problem = source + ": " + what;
        return std::nullopt;
    };
    // Checked here as well as in readFile, because parse can be called directly with text that
    // came from elsewhere.
    if (text.size() > kMaxFileBytes) return fail("larger than 64 KiB");
    json document;
    std::string error;
    if (!readJson(text, document, error, kMaxDepth)) return fail(error);
    if (!document.is_object()) return fail("expected an object of sections, got " + scene_values::describe(document));
    Settings settings(schema);
    for (const auto& [section, keys] : document.items()) {
        // An unknown section is refused even when it is empty, before its keys are looked at.
        if (!schema.hasSection(section)) return fail("unknown section " + quotedText(section, 64));
        if (!keys.is_object())
            return fail("section \"" + section + "\": expected an object of keys, got " + described(keys, {}));
        for (const auto& [name, value] : keys.items()) {
            // Joins the two levels into the schema's form of a name: section "ads" with key
            // "fillRate" gives "ads.fillRate".
            const std::string full = section + "." + name;
            const SettingKey* key = schema.find(full);
            if (!key) return fail("unknown key " + quotedText(full, 130));
            // The key is declared, so this finds the entry the constructor made and adds none.
            Value& slot = settings.values_[full];
            if (!readValue(value, *key, slot))
                return fail("key \"" + full + "\": expected " + expectation(*key) + ", got " + described(value, *key));
            // Set even when the file repeats the default, so given() tells the two cases apart
            // where the value cannot.
            slot.given = true;
        }
    }
    return settings;
}

std::optional<Settings> Settings::readFile(const std::string& path, const SettingsSchema& schema,
                                           std::string* problem) {
    // The qualifier is needed: inside this class, plain readFile names the member function.
    const FileRead file = engine::readFile(path, kMaxFileBytes);
    if (!file.ok()) {
        if (problem) *problem = path + ": " + file.problem;
        return std::nullopt;
    }
    return parse(file.bytes, path, schema, problem);
}

// The map's std::less<> compares string_view directly, so a lookup builds no temporary string. The
// pointer is good only while this Settings lives.
const Settings::Value* Settings::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// The fallback is static because a reference is returned; a declared key's text belongs to this
// object and must not be used after it.
const std::string& Settings::text(std::string_view key) const {
    static const std::string kNone;
    const Value* value = find(key);
    return value ? value->text : kNone;
}

double Settings::number(std::string_view key) const {
    const Value* value = find(key);
    return value ? value->number : 0.0;
}

// Converting a double outside the 64-bit range is undefined, so it is clamped first; 9.0e18 lies
// just inside the limit of about 9.22e18. A fraction is cut towards zero: 2.7 gives 2.
int64_t Settings::wholeNumber(std::string_view key) const {
    const double n = number(key);
    constexpr double kLimit = 9.0e18;
    return static_cast<int64_t>(std::clamp(n, -kLimit, kLimit));
}

bool Settings::flag(std::string_view key) const {
    const Value* value = find(key);
    return value && value->flag;
}

bool Settings::given(std::string_view key) const {
    const Value* value = find(key);
    return value && value->given;
}

}  // namespace engine
