#include "app/HeadlessFrontEnd.h"

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/GameClasses.h"
#include "platform/PlatformModules.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryStore.h"
#include "shell/PrefManager.h"

namespace {

std::filesystem::path scenesDirectory(const AppOptions& options) {
    if (!options.scenesDir.empty()) return options.scenesDir;
    return std::filesystem::path(PAWMEND_SOURCE_DIR) / "scenes";
}

}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd(AppOptions options) : options_(std::move(options)) {}

bool HeadlessFrontEnd::start() {
    engine::registerPlatformModules(app_);
    registerGameClasses(app_.classes());
    if (!openStore()) return false;
    if (options_.level) PrefManager::SetCurrentLevel(*options_.level);
    return loadScenes();
}

bool HeadlessFrontEnd::openStore() {
    if (options_.dataDir.empty()) {
        // The user's data directory; without one the saved data stays in memory for this run.
        std::optional<std::filesystem::path> directory = engine::prepareDataDirectory("", app_.log());
        if (directory)
            app_.setStore(std::make_unique<engine::FileStore>(*directory, app_.log()));
        else
            app_.setStore(std::make_unique<engine::MemoryStore>());
        return true;
    }
    // A directory asked for by name must be usable: its problem ends the run in one line.
    engine::Log quiet;
    engine::CapturingSink problems;
    quiet.redirect(problems);
    std::optional<std::filesystem::path> directory = engine::prepareDataDirectory(options_.dataDir, quiet);
    if (!directory) return fail(problems.entries.empty() ? "cannot use --data-dir " + options_.dataDir
                                                         : problems.entries.back().message);
    app_.setStore(std::make_unique<engine::FileStore>(*directory, app_.log()));
    return true;
}

bool HeadlessFrontEnd::loadScenes() {
    engine::SceneManager& scenes = app_.scenes();
    const std::string buildList = (scenesDirectory(options_) / "build.json").string();
    std::string problem;
    if (!scenes.openBuildList(buildList, &problem)) return fail(problem);

    const std::string& scene = options_.scene;
    bool loaded = false;
    if (scene.ends_with(".json")) {
        loaded = scenes.loadFileNow(scene, &problem);  // a scene file outside the build list
    } else if (scene.empty()) {
        if (scenes.sceneCount() == 0) return fail(buildList + ": the build list has no scenes");
        loaded = scenes.loadNow(0, &problem);
    } else {
        const int index = scenes.buildIndexOf(scene);
        if (index < 0) return fail("no scene \"" + scene + "\" in " + buildList);
        loaded = scenes.loadNow(index, &problem);
    }
    if (!loaded) return fail(problem);
    app_.log().info("scene \"" + scenes.currentSceneName() + "\" loaded from " + scenes.currentFile());
    return true;
}

void HeadlessFrontEnd::frame() {
    app_.frame(AppOptions::kFrameSeconds);
    ++framesRun_;
}

void HeadlessFrontEnd::run() {
    for (int64_t i = 0, n = options_.frameCount(); i < n; ++i) frame();
}

std::string HeadlessFrontEnd::summary() const {
    std::ostringstream text;
    text << framesRun_ << " frames, " << static_cast<double>(framesRun_) * AppOptions::kFrameSeconds << " s simulated, scene "
         << sceneName();
    return text.str();
}

const std::string& HeadlessFrontEnd::sceneName() const { return app_.scenes().currentSceneName(); }

bool HeadlessFrontEnd::fail(std::string message) {
    error_ = std::move(message);
    return false;
}
