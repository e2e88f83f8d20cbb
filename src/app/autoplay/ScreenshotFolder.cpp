/*
 * Writes pictures into the folder and stops for good after the first failure.
 */
#include "app/autoplay/ScreenshotFolder.h"

#include <filesystem>
#include <ostream>

#include "platform/gl/Screenshot.h"

void ScreenshotFolder::save(engine::App& app, const std::string& fileName, std::ostream& err) {
    if (!enabled() || failed_) return;
    // An error in making the folder is not reported here; the save below decides the outcome.
    std::error_code ignored;
    std::filesystem::create_directories(dir_, ignored);
    const std::string path = (std::filesystem::path(dir_) / fileName).string();
    std::string problem;
    if (!engine::gl::saveScreenshot(app, path, &problem)) {
        err << "pawmend: no screenshot: " << problem << "\n";
        failed_ = true;
        return;
    }
    paths_.push_back(path);
}
