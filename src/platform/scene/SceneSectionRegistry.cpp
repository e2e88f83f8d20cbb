/*
 * Keeps two lookup tables by name: parsers for the top-level scene sections and checks for asset
 * names. Plain parsers are wrapped so that both kinds share one table and one call signature, and
 * the lookups return null for an unknown name.
 */
#include "platform/scene/SceneSectionRegistry.h"

#include <nlohmann/json.hpp>

namespace engine {

bool SceneSectionRegistry::isBuiltIn(std::string_view key) {
    return key == "name" || key == "templates" || key == "objects";
}

bool SceneSectionRegistry::add(std::string key, SceneSectionParser parser) {
    // Tested here because the lambda below is never empty, so addReadingFiles() could not notice a
    // missing parser inside it.
    if (!parser) return false;
    return addReadingFiles(std::move(key),
                           [parser = std::move(parser)](const nlohmann::json& value, const std::string&,
                                                        std::string& error) { return parser(value, error); });
}

bool SceneSectionRegistry::addReadingFiles(std::string key, SceneFileSectionParser parser) {
    if (isBuiltIn(key) || !parser || parsers_.count(key)) return false;
    parsers_.emplace(std::move(key), std::move(parser));
    return true;
}

const SceneFileSectionParser* SceneSectionRegistry::find(std::string_view key) const {
    auto it = parsers_.find(key);
    return it == parsers_.end() ? nullptr : &it->second;
}

const SceneAssetCheck* SceneSectionRegistry::findAssetKind(std::string_view kind) const {
    auto it = assetChecks_.find(kind);
    return it == assetChecks_.end() ? nullptr : &it->second;
}

}  // namespace engine
