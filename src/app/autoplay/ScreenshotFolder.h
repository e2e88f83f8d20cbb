#pragma once
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class App;
}

// The folder the built-in player's runs write their screenshots to. An empty folder name means no
// screenshots. The folder is made when the first picture is saved; after a picture that could not
// be written (one line on the error stream) no more are saved and the run reports the failure.
class ScreenshotFolder {
public:
    explicit ScreenshotFolder(std::string dir) : dir_(std::move(dir)) {}

    bool enabled() const { return !dir_.empty(); }
    bool failed() const { return failed_; }
    // Saves the current frame as `fileName` in the folder and keeps its path.
    void save(engine::App& app, const std::string& fileName, std::ostream& err);
    const std::vector<std::string>& paths() const { return paths_; }

private:
    std::string dir_;
    std::vector<std::string> paths_;
    bool failed_ = false;
};
