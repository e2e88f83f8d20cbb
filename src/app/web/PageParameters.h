#pragma once
#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/PrefManager.h"

// What the page's URL asks for. The page passes its parameters as "--name=value" arguments
// (?level=3&scene=demo gives --level=3 --scene=demo); unknown names are an error so that a
// mistyped link says so instead of being ignored.
struct PageParameters {
    std::optional<int> level;  // saved as the current level before the first frame
    std::string scene;         // a scene of the build list; empty: its first scene
    bool mute = false;         // ?mute: no sound this visit
    std::string error;         // empty when every parameter was understood

    bool ok() const { return error.empty(); }

    static PageParameters parse(std::span<const std::string_view> args) {
        PageParameters result;
        for (std::string_view arg : args) {
            const size_t equals = arg.find('=');
            const std::string_view name = arg.substr(0, equals);
            const std::string_view value =
                equals == std::string_view::npos ? std::string_view() : arg.substr(equals + 1);
            if (name == "--level") {
                int level = -1;
                const char* end = value.data() + value.size();
                auto [stop, problem] = std::from_chars(value.data(), end, level);
                if (value.empty() || problem != std::errc() || stop != end || level < 0 ||
                    level > PrefManager::kLastLevel)
                    return failed("level needs a whole number from 0 to " + std::to_string(PrefManager::kLastLevel) +
                                  ", not '" + std::string(value) + "'");
                result.level = level;
            } else if (name == "--mute") {
                if (!value.empty()) return failed("mute takes no value, not '" + std::string(value) + "'");
                result.mute = true;
            } else if (name == "--scene") {
                if (value.empty()) return failed("scene needs a scene name");
                result.scene = std::string(value);
            } else {
                return failed("unknown page parameter '" + std::string(arg) + "'");
            }
        }
        return result;
    }

private:
    static PageParameters failed(std::string message) {
        PageParameters result;
        result.error = std::move(message);
        return result;
    }
};
