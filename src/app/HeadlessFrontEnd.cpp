/*
 * Sets up the game without a window and steps it, alone or driven by a window's loop. Setup
 * registers classes and settings keys, then either restores a recorded session or opens the saved
 * data, seeds the random generator and loads a scene. Each step advances the App, counts frames
 * and seconds, and reports to the recorder if there is one. A setup problem travels up as a false
 * result, with its reason kept as one line of text.
 */
#include "app/HeadlessFrontEnd.h"

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/GameClasses.h"
#include "app/session/ScenesChecksum.h"
#include "app/session/SessionSettings.h"
#include "platform/PlatformModules.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/PrintableText.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ServiceClients.h"
#include "platform/settings/Settings.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/system/AppVersion.h"
#include "shell/PrefManager.h"

namespace {

std::filesystem::path scenesDirectory(const AppOptions& options) {
    if (!options.scenesDir.empty()) return options.scenesDir;
    // PAWMEND_SOURCE_DIR is fixed when the program is built, so without a scenes directory option
    // the scenes come from that source tree.
    return std::filesystem::path(PAWMEND_SOURCE_DIR) / "scenes";
}

}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd(AppOptions options) : options_(std::move(options)) {}

// Order matters: the settings schema is filled before readSettings reads a file against it, and
// the store is in place before the saved level is read. The first part that fails ends the start
// and leaves its reason in error_.
bool HeadlessFrontEnd::start() {
    engine::registerPlatformModules(app_);
    registerGameClasses(app_.classes());
    declareGameSettings(app_.settingsSchema());
    registerGameSounds(app_);
    if (!readSettings() || !openSoundFile()) return false;
    // A replay returns here, so the user's store, the level option and startRecording below play
    // no part in it.
    if (!options_.replay.empty()) return openReplay();
    if (options_.screen) app_.screen().setDeviceSize(options_.screen->width, options_.screen->height);
    if (!openStore()) return false;
    if (options_.level) PrefManager::SetCurrentLevel(*options_.level);
    // Seeded before the scenes load, so random draws made while loading also follow from the seed
    // and level.
    seedForLevel(PrefManager::GetCurrentLevel());
    return loadScenes() && startRecording();
}

// --sound-file: the mix written in game time; --mute: silence. Without a file a headless run makes
// no sound at all (a window plays through the speakers: playThroughSpeakers).
bool HeadlessFrontEnd::openSoundFile() {
    engine::AudioSystem& audio = app_.module<engine::AudioSystem>();
    audio.setMuted(options_.mute);
    if (options_.soundFile.empty()) return true;
    std::string problem;
    return audio.recordTo(options_.soundFile, &problem) || fail(problem);
}

void HeadlessFrontEnd::playThroughSpeakers() {
    if (options_.soundFile.empty()) app_.module<engine::AudioSystem>().playThroughSpeakers();
}

bool HeadlessFrontEnd::readSettings() {
    if (options_.settings.empty()) return true;
    std::string problem;
    std::optional<engine::Settings> settings =
        engine::Settings::readFile(options_.settings, app_.settingsSchema(), &problem);
    if (!settings) return fail(problem);
    app_.setSettings(std::move(*settings));
    return true;
}

// The session starts as it was recorded; its seeds come from the log, frame by frame.
bool HeadlessFrontEnd::openReplay() {
    std::string problem;
    std::optional<SessionLog> log = SessionReplay::read(options_.replay, &problem);
    if (!log) return fail(problem);
    // The settings the session ran with, from its log: a replay needs no settings file, nor keys.
    // A log from before settings were recorded keeps those of --settings.
    if (!log->settings.empty() || !log->services.empty()) {
        std::optional<engine::Settings> settings =
            SessionSettings::forReplay(*log, app_.settingsSchema(), options_.replay, &problem);
        if (!settings) return fail(problem);
        app_.setSettings(std::move(*settings));
    }
    app_.screen().setDeviceSize(log->screenWidth, log->screenHeight);
    app_.setStore(std::make_unique<engine::MemoryStore>());
    PrefManager::SetCurrentLevel(log->level);
    // Replaces the scene option, because loadScenes and the checksum below both work from
    // options_.scene.
    options_.scene = log->scene;
    if (!loadScenes()) return false;
    // A .json scene may lie outside the build list, so it is handed to the checksum separately.
    // startRecording must choose `extra` by the same rule, or an unchanged scene could give a
    // different sum.
    const std::string extra = options_.scene.ends_with(".json") ? options_.scene : "";
    if (scenesChecksum(app_.scenes().buildList(), extra) != log->scenesChecksum)
        return fail(options_.replay + " was recorded with other scene files than " + app_.scenes().buildList().path() +
                    " holds now, so it would not replay the same");
    // The log is moved from only after the checks above have read it, and replay() stays null if
    // one of them fails.
    replay_ = std::make_unique<SessionReplay>(std::move(*log));
    return true;
}

bool HeadlessFrontEnd::startRecording() {
    if (options_.record.empty()) return true;
    SessionLog start;
    start.version = std::string(engine::appVersion());
    const std::string extra = options_.scene.ends_with(".json") ? options_.scene : "";
    // The build list was opened by loadScenes, which is why recording starts after it.
    start.scenesChecksum = scenesChecksum(app_.scenes().buildList(), extra);
    start.screenWidth = app_.screen().deviceWidth();
    start.screenHeight = app_.screen().deviceHeight();
    start.scene = options_.scene;
    start.level = PrefManager::GetCurrentLevel();
    SessionSettings::record(app_.settings(), app_.settingsSchema(), start);
    std::string problem;
    recorder_ = SessionRecorder::open(options_.record, start, &problem);
    if (!recorder_) return fail(problem);
    // seedForLevel ran before there was a recorder, so the seed it left in seed_ is logged here.
    recorder_->seeded(seed_);
    app_.input().setObserver(recorder_.get());
    return true;
}

void HeadlessFrontEnd::gameShownChanged(bool shown) {
    if (recorder_) recorder_->shownChanged(shown);
    app_.module<engine::ServiceClients>().gameShownChanged(shown);
}

void HeadlessFrontEnd::seedForLevel(int level) {
    const uint64_t seed = options_.seed.value_or(AppOptions::kDefaultSeed);
    // Mixing in the level number lets one run seed give a different starting point for different
    // levels.
    setSeed(engine::Random::mixed(seed, static_cast<uint64_t>(level)));
}

void HeadlessFrontEnd::setSeed(uint64_t seed) {
    seed_ = seed;
    app_.random().setSeed(seed);
    if (recorder_) recorder_->seeded(seed);
}

void HeadlessFrontEnd::finishRecording() {
    // Nothing to do without a recorder, which is also the case on a second call.
    if (!recorder_) return;
    // The input was given a plain pointer to the recorder, so it is detached before reset()
    // destroys the object.
    app_.input().setObserver(nullptr);
    recorder_->finish({framesRun_, PrefManager::GetCurrentLevel(), sceneName()});
    recorder_.reset();
}

bool HeadlessFrontEnd::openStore() {
    if (options_.dataDir.empty()) {
        // The user's data directory; without one the saved data stays in memory for this run.
        std::optional<std::filesystem::path> directory = engine::prepareDataDirectory("", app_.log());
        if (directory) {
            app_.setStore(std::make_unique<engine::FileStore>(*directory, app_.log()));
            app_.module<engine::ServiceClients>().setDataDirectory(*directory);
        } else
            app_.setStore(std::make_unique<engine::MemoryStore>());
        return true;
    }
    // A directory asked for by name must be usable: its problem ends the run in one line.
    engine::Log quiet;
    // Messages are caught here instead of going to the App's log, so that the last one can become
    // the error text.
    engine::CapturingSink problems;
    quiet.redirect(problems);
    std::optional<std::filesystem::path> directory = engine::prepareDataDirectory(options_.dataDir, quiet);
    if (!directory)
        return fail(problems.entries.empty() ? "cannot use --data-dir " + options_.dataDir
                                             : problems.entries.back().message);
    app_.setStore(std::make_unique<engine::FileStore>(*directory, app_.log()));
    app_.module<engine::ServiceClients>().setDataDirectory(*directory);
    return true;
}

bool HeadlessFrontEnd::loadScenes() {
    engine::SceneManager& scenes = app_.scenes();
    const std::string buildList = (scenesDirectory(options_) / "build.json").string();
    std::string problem;
    if (!scenes.openBuildList(buildList, &problem)) return fail(problem);

    const std::string& scene = options_.scene;
    bool loaded = false;
    // The scene option is read in three ways: a text ending in .json is a file to load, an empty
    // one means scene 0 of the build list, and anything else is looked up in that list, where a
    // negative index means it was not found.
    if (scene.ends_with(".json")) {
        loaded = scenes.loadFileNow(scene, &problem);  // a scene file outside the build list
    } else if (scene.empty()) {
        if (scenes.sceneCount() == 0) return fail(buildList + ": the build list has no scenes");
        loaded = scenes.loadNow(0, &problem);
    } else {
        const int index = scenes.buildIndexOf(scene);
        if (index < 0) return fail("no scene " + engine::quotedText(scene) + " in " + buildList);
        loaded = scenes.loadNow(index, &problem);
    }
    if (!loaded) return fail(problem);
    app_.log().info("scene \"" + scenes.currentSceneName() + "\" loaded from " + scenes.currentFile());
    return true;
}

void HeadlessFrontEnd::frame(double seconds) {
    step(seconds);
    app_.render();
}

void HeadlessFrontEnd::step(double seconds) {
    app_.step(seconds);
    ++framesRun_;
    secondsRun_ += seconds;
    // The recorder gets the length of the step and not just a count, as callers may pass steps of
    // different lengths.
    if (recorder_) recorder_->frameRan(seconds);
}

void HeadlessFrontEnd::run() {
    for (int64_t i = 0, n = options_.frameCount(); i < n; ++i) frame();
}

std::string HeadlessFrontEnd::summary() const {
    std::ostringstream text;
    text << framesRun_ << " frames, " << secondsRun_ << " s simulated, scene " << sceneName();
    return text.str();
}

const std::string& HeadlessFrontEnd::sceneName() const { return app_.scenes().currentSceneName(); }

// Returns false so that a caller can store the reason and give up in one statement, as in `return
// fail(problem);`.
bool HeadlessFrontEnd::fail(std::string message) {
    error_ = std::move(message);
    return false;
}
