#pragma once
#include <string>
#include <string_view>

namespace engine {

// The one message a failed scene load gives:
// `scenes/x.json: object "Machine/Spray", component "Blinker", field "speed": expected a number, got "fast"`.
// Empty parts are left out.
inline std::string formatSceneError(std::string_view file, std::string_view templateName, std::string_view object,
                                    std::string_view component, std::string_view field, std::string_view problem) {
    std::string place;
    auto add = [&place](std::string_view what, std::string_view name) {
        if (name.empty()) return;
        if (!place.empty()) place += ", ";
        place.append(what).append(" \"").append(name).append("\"");
    };
    add("template", templateName);
    add("object", object);
    add("component", component);
    add("field", field);
    std::string text(file);
    text += ": ";
    if (!place.empty()) text += place + ": ";
    text += problem;
    return text;
}

}  // namespace engine
