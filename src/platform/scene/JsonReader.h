#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Reads JSON text into a document without exceptions. Syntax errors give line and column
// ("line 3, column 7: syntax error while parsing object - ..."); nesting deeper than `maxDepth`
// and a key written twice in one object are errors too, located by their place in the document
// ("duplicate key \"name\" in /objects/0").
bool readJson(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth = 256);

}  // namespace engine
