#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class App;

class SceneDocument;

// What a section parser made of its part of a scene file. It is applied each time the scene is
// loaded: after the old scene's objects are gone and before the new ones run any callback. It was
// checked when parsed, so applying it cannot fail.
class SceneSectionContent {
public:
    virtual ~SceneSectionContent() = default;
    virtual void apply(App& app) const = 0;
    // What can only be checked once every section of the file is read (a name that another
    // section defines, whatever the order of the sections): false, with `error` saying why,
    // fails the load. Runs before any object or template is read.
    virtual bool check(const SceneDocument& document, std::string& error) const {
        (void)document;
        (void)error;
        return true;
    }
};

// Reads one top-level section. On a problem it returns nullptr and describes it in `error`
// (the loader adds the file and section names).
using SceneSectionParser =
    std::function<std::unique_ptr<SceneSectionContent>(const nlohmann::json& value, std::string& error)>;
// The same for a section that reads files beside the scene file: `sceneFile` is the path the
// scene was read from (or the name a scene text was given), so paths in it can be taken from
// that file's folder.
using SceneFileSectionParser = std::function<std::unique_ptr<SceneSectionContent>(
    const nlohmann::json& value, const std::string& sceneFile, std::string& error)>;
// Whether an asset name is defined for the scene being parsed: by its sections (already parsed
// when objects and templates are read) or otherwise known to the module.
using SceneAssetCheck = std::function<bool(const SceneDocument& document, std::string_view name)>;

// Top-level sections of scene files that other modules own (the renderer's named materials and
// meshes, say). A key that is neither built in nor registered here is an error in the file.
class SceneSectionRegistry {
public:
    // False when `key` is built in ("name", "templates", "objects") or already registered.
    bool add(std::string key, SceneSectionParser parser);
    bool addReadingFiles(std::string key, SceneFileSectionParser parser);
    const SceneFileSectionParser* find(std::string_view key) const;

    static bool isBuiltIn(std::string_view key);

    // How to check names of an asset kind that reflected fields declare (ClassInfo::assetField).
    // A kind nobody registered is not checked.
    void addAssetKind(std::string kind, SceneAssetCheck check) { assetChecks_[std::move(kind)] = std::move(check); }
    const SceneAssetCheck* findAssetKind(std::string_view kind) const;

private:
    std::map<std::string, SceneFileSectionParser, std::less<>> parsers_;
    std::map<std::string, SceneAssetCheck, std::less<>> assetChecks_;
};

}  // namespace engine
