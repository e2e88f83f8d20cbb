#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/BuildList.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneSectionRegistry.h"

namespace engine {

class App;
class SceneObject;

// The build list, scene loading and run-time template copies.
//
// A load parses the file (parsed files are cached), builds every object of the new scene inside
// one construction while the old scene still stands, and only then destroys the old scene's
// objects (except those kept across loads) and finishes the construction, which runs the new
// objects' "when created" and "when enabled" callbacks object by object. Any problem leaves the
// current scene as it was and gives one message naming the file, object, component and field.
class SceneManager {
public:
    explicit SceneManager(App& app);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // ---- the build list ----
    bool openBuildList(const std::string& path, std::string* error = nullptr);
    const BuildList& buildList() const { return buildList_; }
    int sceneCount() const { return buildList_.size(); }
    // The build index of the scene whose file declares `sceneName` (a file that cannot be parsed
    // is matched by its file name without extension), or -1.
    int buildIndexOf(std::string_view sceneName);

    // ---- loading at the end of the frame (the last request of a frame wins) ----
    void load(int buildIndex);
    void loadFile(std::string path);  // a scene file outside the build list
    void reload();                    // the current scene's file, read again from disk
    bool loadPending() const { return pending_.has_value(); }
    // Called by the App at the end of the frame, after destructions. A failed load is logged as
    // an error and the current scene stays.
    void performPendingLoad();

    // ---- loading right away (front ends and tests, between frames) ----
    bool loadNow(int buildIndex, std::string* error = nullptr);
    bool loadFileNow(const std::string& path, std::string* error = nullptr);
    bool reloadNow(std::string* error = nullptr);
    // Scene text that is not a file (tools, fuzzing); `name` stands for the file in messages.
    // It is not cached, and reloading it reads a file of that name.
    bool loadTextNow(std::string_view text, const std::string& name, std::string* error = nullptr);

    // ---- the current scene ----
    bool hasCurrentScene() const { return current_ != nullptr; }
    int currentBuildIndex() const { return currentIndex_; }  // -1: none, or a file outside the list
    const std::string& currentSceneName() const;
    const std::string& currentFile() const;
    const SceneDocument* currentDocument() const { return current_.get(); }

    // Copies a template of the current scene under `parent` (nullptr: at the scene root), in one
    // construction like a scene load. Paths from the scene root in the template are looked up in
    // the whole running scene. Returns the copy's root, or nullptr (logged, and in `error`).
    SceneObject* instantiate(std::string_view templateName, SceneObject* parent = nullptr,
                             std::string* error = nullptr);
    // The same, with the copy's root placed at a world position and rotation (under `parent`, if
    // any) before any of its callbacks runs.
    SceneObject* instantiateAt(std::string_view templateName, vec3 position, quat rotation,
                               SceneObject* parent = nullptr, std::string* error = nullptr);

    // ---- parsing ----
    // Top-level sections that other modules read (named materials, meshes, ...).
    SceneSectionRegistry& sections() { return sections_; }
    // The parsed file, from the cache or read now.
    std::shared_ptr<const SceneDocument> document(const std::string& path, std::string* error = nullptr);
    void forgetCachedScenes() { cache_.clear(); }

private:
    struct Placement {
        vec3 position;
        quat rotation;
    };
    SceneObject* copyTemplate(std::string_view templateName, SceneObject* parent,
                              const std::optional<Placement>& placement, std::string* error);
    struct Request {
        enum class Kind { Index, File, Reload } kind = Kind::Index;
        int index = -1;
        std::string file;
    };

    bool perform(const Request& request, std::string& error);
    bool loadIndex(int buildIndex, std::string& error);
    bool loadPath(const std::string& path, int buildIndex, std::string& error);
    bool reloadCurrent(std::string& error);
    bool replaceScene(const std::shared_ptr<const SceneDocument>& document, int buildIndex, std::string& error);
    static bool report(bool ok, const std::string& message, std::string* error);

    App& app_;
    BuildList buildList_;
    SceneSectionRegistry sections_;
    std::map<std::string, std::shared_ptr<const SceneDocument>, std::less<>> cache_;
    std::optional<Request> pending_;
    std::shared_ptr<const SceneDocument> current_;
    int currentIndex_ = -1;
};

}  // namespace engine
