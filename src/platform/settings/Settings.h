#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings/SettingsSchema.h"

namespace engine {

// The values of a settings file (`--settings FILE`; in the browser, settings.json beside the
// page), checked against a schema: a JSON object of sections, each an object of keys,
//
//     {"ads": {"sdkKey": "k3y", "fillRate": 0.8}, "analytics": {"collectorUrl": ""}}
//
// Every key is declared, of its kind and within its bounds, or the file is refused with one
// message that names the file, the key and what is wrong, as scene files do; a secret's value is
// never part of a message. Keys the file leaves out have their declared defaults.
class Settings {
public:
    static constexpr size_t kMaxFileBytes = size_t{64} << 10;
    static constexpr int kMaxDepth = 8;

    // Every key at its default.
    explicit Settings(const SettingsSchema& schema);

    // Reads settings text; none, with `problem` set ("settings.json: key \"ads.fillRate\": expected
    // a number from 0 to 1, got 2"), when it is not what the schema allows.
    static std::optional<Settings> parse(std::string_view text, const std::string& source, const SettingsSchema& schema,
                                         std::string* problem);
    // Reads a settings file (a regular file of at most 64 KiB) the same way.
    static std::optional<Settings> readFile(const std::string& path, const SettingsSchema& schema,
                                            std::string* problem);

    // A declared key's value; undeclared keys and keys of another kind give the kind's empty value.
    const std::string& text(std::string_view key) const;
    double number(std::string_view key) const;
    int64_t wholeNumber(std::string_view key) const;
    bool flag(std::string_view key) const;
    // Whether the file gave the key (rather than its default).
    bool given(std::string_view key) const;

private:
    struct Value {
        std::string text;
        double number = 0.0;
        bool flag = false;
        bool given = false;
    };
    const Value* find(std::string_view key) const;

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
