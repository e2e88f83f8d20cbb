/*
 * Switches the running scene and copies templates into it. Deferred requests wait in one slot
 * until the frame ends, while the immediate calls go straight on; both meet in replaceScene, which
 * builds the new objects before it destroys the old ones. Parsed documents are shared between the
 * cache and the running scene, so dropping one from the cache leaves the scene intact. Scene loads
 * and template copies each run inside one construction on the App, which is either finished or
 * abandoned, and are refused while another is open.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/App.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneParser.h"

namespace engine {

namespace {
// The name and file accessors return references, so the empty result needs an object that outlives
// the call.
const std::string kNoName;
}

SceneManager::SceneManager(App& app) : app_(app) {}
SceneManager::~SceneManager() = default;

// Callers pass the same string that the load fills, and it is taken by reference, so the text is
// complete when it is read here. The caller's string is left untouched on success.
bool SceneManager::report(bool ok, const std::string& message, std::string* error) {
    if (!ok && error) *error = message;
    return ok;
}

// ---- the build list ----

bool SceneManager::openBuildList(const std::string& path, std::string* error) {
    std::string message;
    return report(buildList_.read(path, message), message, error);
}

// Goes through the list in order and stops at the first match, parsing files that are not cached
// yet. A file that parses is matched by its declared name alone: if a.json declares "Intro",
// asking for "a" does not find it. Failed parses are not cached, so a broken file is read again on
// the next call.
int SceneManager::buildIndexOf(std::string_view sceneName) {
    for (int i = 0; i < buildList_.size(); ++i) {
        const std::string& file = buildList_.file(i);
        if (std::shared_ptr<const SceneDocument> parsed = document(file)) {
            if (parsed->name == sceneName) return i;
        } else if (std::filesystem::path(file).stem().string() == sceneName) {
            return i;
        }
    }
    return -1;
}

// ---- requests ----

void SceneManager::load(int buildIndex) { pending_ = Request{Request::Kind::Index, buildIndex, {}}; }
// The -1 is never used for a file request: perform looks the index up from the path when the
// request runs.
void SceneManager::loadFile(std::string path) { pending_ = Request{Request::Kind::File, -1, std::move(path)}; }
void SceneManager::reload() { pending_ = Request{Request::Kind::Reload, -1, {}}; }

void SceneManager::performPendingLoad() {
    if (!pending_) return;
    const Request request = std::move(*pending_);
    pending_.reset();  // a load asked for while this one runs waits for the next frame
    std::string error;
    if (!perform(request, error)) {
        app_.log().error(error);
        return;
    }
    // The front ends log the first scene the same way, so a log shows every scene played.
    app_.log().info("scene \"" + currentSceneName() + "\" loaded from " + currentFile());
}

bool SceneManager::loadNow(int buildIndex, std::string* error) {
    std::string message;
    return report(loadIndex(buildIndex, message), message, error);
}

bool SceneManager::loadFileNow(const std::string& path, std::string* error) {
    std::string message;
    return report(loadPath(path, buildList_.indexOf(path), message), message, error);
}

bool SceneManager::reloadNow(std::string* error) {
    std::string message;
    return report(reloadCurrent(message), message, error);
}

bool SceneManager::loadTextNow(std::string_view text, const std::string& name, std::string* error) {
    std::string message;
    std::shared_ptr<const SceneDocument> parsed = SceneParser(app_.classes(), sections_).parseText(text, name, message);
    return report(parsed && replaceScene(parsed, -1, message), message, error);
}

bool SceneManager::perform(const Request& request, std::string& error) {
    switch (request.kind) {
        case Request::Kind::Index:
            return loadIndex(request.index, error);
        case Request::Kind::File:
            return loadPath(request.file, buildList_.indexOf(request.file), error);
        case Request::Kind::Reload:
            return reloadCurrent(error);
    }
    return false;
}

bool SceneManager::loadIndex(int buildIndex, std::string& error) {
    // Valid indices start at 0, so with three scenes an index of 3 is refused and the message
    // gives the count 3.
    if (!buildList_.contains(buildIndex)) {
        error = "no scene has build index " + std::to_string(buildIndex) + " (the build list has " +
                std::to_string(buildList_.size()) + ")";
        return false;
    }
    return loadPath(buildList_.file(buildIndex), buildIndex, error);
}

bool SceneManager::loadPath(const std::string& path, int buildIndex, std::string& error) {
    std::shared_ptr<const SceneDocument> parsed = document(path, &error);
    // When parsing fails, document has already filled the error and replaceScene is not entered,
    // so the running scene is untouched.
    return parsed && replaceScene(parsed, buildIndex, error);
}

bool SceneManager::reloadCurrent(std::string& error) {
    if (!current_) {
        error = "no scene is loaded, so there is nothing to reload";
        return false;
    }
    // Copied because replaceScene reassigns current_, which may release the document that owns
    // this string.
    const std::string file = current_->file;
    // Without this, document would return the cached parse and changes on disk would go unnoticed.
    // If the new parse fails, current_ still holds the old document.
    cache_.erase(file);
    return loadPath(file, currentIndex_, error);
}

std::shared_ptr<const SceneDocument> SceneManager::document(const std::string& path, std::string* error) {
    // The key is the path exactly as given, so two spellings of one file are parsed and cached
    // separately.
    if (auto cached = cache_.find(path); cached != cache_.end()) return cached->second;
    std::string message;
    std::shared_ptr<const SceneDocument> parsed = SceneParser(app_.classes(), sections_).parseFile(path, message);
    if (!parsed) {
        if (error) *error = message;
        return nullptr;
    }
    cache_[path] = parsed;
    return parsed;
}

// ---- building ----

bool SceneManager::replaceScene(const std::shared_ptr<const SceneDocument>& document, int buildIndex,
                                std::string& error) {
    if (app_.constructing()) {
        error = document->file + ": a scene cannot be loaded while objects are under construction";
        return false;
    }
    // From here each way out must end the construction, by abandonConstruction on failure or
    // finishConstruction on success.
    app_.beginConstruction();
    std::vector<SceneObject*> created;
    if (!SceneBuilder(app_, *document)
             .build(document->objects, nullptr, SceneBuilder::RootPaths::OwnObjects, "", created, error)) {
        app_.abandonConstruction();
        return false;
    }

    // The new scene is complete: the old one goes now (its "when disabled" and "destroyed"
    // callbacks run; objects under construction are left alone), then the new one comes to life.
    app_.destroySceneObjectsNow();

    // The document, the index and the sections are in place before finishConstruction, because the
    // callbacks it runs may ask for the current scene or use what a section applied.
    current_ = document;
    currentIndex_ = buildIndex;
    for (const auto& section : document->sections) section->apply(app_);
    app_.finishConstruction();
    return true;
}

SceneObject* SceneManager::instantiate(std::string_view templateName, SceneObject* parent, std::string* error) {
    return copyTemplate(templateName, parent, std::nullopt, error);
}

SceneObject* SceneManager::instantiateAt(std::string_view templateName, vec3 position, quat rotation,
                                         SceneObject* parent, std::string* error) {
    return copyTemplate(templateName, parent, Placement{position, rotation}, error);
}

// The checks form one chain, so the first obstacle gives the message, and a non-empty message
// means nothing is built. A failed build fills the same string and ends in the same logging below.
SceneObject* SceneManager::copyTemplate(std::string_view templateName, SceneObject* parent,
                                        const std::optional<Placement>& placement, std::string* error) {
    std::string message;
    const SceneTree* tree = current_ ? current_->findTemplate(templateName) : nullptr;
    if (!current_) {
        message = "cannot copy template \"" + std::string(templateName) + "\": no scene is loaded";
    } else if (!tree) {
        message = current_->file + ": unknown template \"" + std::string(templateName) + "\"";
    } else if (app_.constructing()) {
        message = current_->file + ": template \"" + std::string(templateName) +
                  "\" cannot be copied while objects are under construction";
    } else if (parent && parent->destroyPending()) {
        message = current_->file + ": template \"" + std::string(templateName) + "\" cannot be copied under \"" +
                  parent->path() + "\", which is being destroyed";
    }
    if (message.empty()) {
        // Keep the document alive while building, whatever the callbacks do.
        const std::shared_ptr<const SceneDocument> keep = current_;
        app_.beginConstruction();
        std::vector<SceneObject*> created;
        if (SceneBuilder(app_, *keep)
                .build(*tree, parent, SceneBuilder::RootPaths::WholeScene, templateName, created, message)) {
            // The copy is held through a Ref while finishConstruction runs callbacks, which may
            // destroy it; the result is then read from the Ref and not from the raw pointer in
            // created.
            Ref<SceneObject> root(created[0]);
            if (placement) {
                created[0]->transform().setPosition(placement->position);
                created[0]->transform().setRotation(placement->rotation);
            }
            app_.finishConstruction();
            return root.get();
        }
        app_.abandonConstruction();
    }
    app_.log().error(message);
    if (error) *error = message;
    return nullptr;
}

const std::string& SceneManager::currentSceneName() const { return current_ ? current_->name : kNoName; }
const std::string& SceneManager::currentFile() const { return current_ ? current_->file : kNoName; }

}  // namespace engine
