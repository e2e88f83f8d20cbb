/*
 * Loads an ordered list of scene paths from a JSON file and finds the index of a path in it. read
 * works on local variables and sets both members only after the last check, which is how a failure
 * leaves the earlier list in place. indexOf compares plain strings, so a caller must spell a path
 * in the normalised form that read stored.
 */
#include "platform/scene/BuildList.h"
#include "platform/core/PrintableText.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/file/FileRead.h"
#include "platform/scene/FieldValueReader.h"
#include "platform/scene/JsonReader.h"
#include "platform/scene/SceneLimits.h"

namespace engine {

bool BuildList::read(const std::string& path, std::string& error) {
    const FileRead file = readFile(path, SceneLimits::kMaxFileBytes);
    if (!file.ok()) {
        error = path + ": cannot read the build list: " + file.problem;
        return false;
    }
    nlohmann::json root;
    std::string problem;
    if (!readJson(file.bytes, root, problem)) {
        error = path + ": " + problem;
        return false;
    }
    if (!root.is_object()) {
        error = path + ": expected {\"scenes\": [...]}, got " + scene_values::describe(root);
        return false;
    }
    // Runs before the search for "scenes", so {"scene": []} is reported as an unknown key rather
    // than a missing list.
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != "scenes") {
            error = path + ": unknown key " + quotedText(it.key());
            return false;
        }
    }
    auto scenes = root.find("scenes");
    if (scenes == root.end() || !scenes->is_array()) {
        error = path + ": \"scenes\": expected an array of scene files";
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::vector<std::string> files;
    for (size_t i = 0; i < scenes->size(); ++i) {
        const nlohmann::json& entry = (*scenes)[i];
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
            error = path + ": build index " + std::to_string(i) + ": expected a scene file name, got " +
                    scene_values::describe(entry);
            return false;
        }
        // In "scenes/build.json" the entry "../rope.json" becomes "rope.json". This works on the
        // text alone, so a scene file that does not exist goes unnoticed here.
        files.push_back((folder / entry.get<std::string>()).lexically_normal().string());
    }
    path_ = path;
    files_ = std::move(files);
    return true;
}

int BuildList::indexOf(const std::string& file) const {
    // A file listed twice gives its first index.
    for (int i = 0; i < size(); ++i) {
        if (files_[static_cast<size_t>(i)] == file) return i;
    }
    return -1;
}

}  // namespace engine
