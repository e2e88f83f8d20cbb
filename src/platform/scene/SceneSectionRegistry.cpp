#include "platform/scene/SceneSectionRegistry.h"

namespace engine {

bool SceneSectionRegistry::isBuiltIn(std::string_view key) {
    return key == "name" || key == "templates" || key == "objects";
}

bool SceneSectionRegistry::add(std::string key, SceneSectionParser parser) {
    if (isBuiltIn(key) || !parser || parsers_.count(key)) return false;
    parsers_.emplace(std::move(key), std::move(parser));
    return true;
}

const SceneSectionParser* SceneSectionRegistry::find(std::string_view key) const {
    auto it = parsers_.find(key);
    return it == parsers_.end() ? nullptr : &it->second;
}

const SceneAssetCheck* SceneSectionRegistry::findAssetKind(std::string_view kind) const {
    auto it = assetChecks_.find(kind);
    return it == assetChecks_.end() ? nullptr : &it->second;
}

}  // namespace engine
