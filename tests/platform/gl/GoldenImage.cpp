/*
 * Checks a drawn picture against its stored reference and reports the outcome as a string, empty
 * for success. The environment is looked at first: in update mode the picture is saved as the
 * reference and nothing is compared. Otherwise an unreadable reference, a size mismatch or
 * differing pixels each start a message, and all three paths end by saving the picture for
 * inspection.
 */
#include "GoldenImage.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace pawmend::testing {

namespace {

std::filesystem::path goldenDirectory() { return std::filesystem::path(PAWMEND_SOURCE_DIR) / "tests" / "golden"; }

// On Linux /proc/self/exe links to the running program; if it cannot be read, the system's
// temporary directory takes its place. Passing an error_code keeps a failed read from throwing.
std::filesystem::path failureDirectory() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::filesystem::path directory =
        (error ? std::filesystem::temp_directory_path() : program.parent_path()) / "golden-failures";
    std::filesystem::create_directories(directory, error);
    return directory;
}

}  // namespace

std::string compareWithGolden(const engine::gl::Image& actual, const std::string& name, int tolerance) {
    const std::filesystem::path reference = goldenDirectory() / (name + ".png");
    const char* update = std::getenv("PAWMEND_UPDATE_GOLDEN");  // NOLINT(concurrency-mt-unsafe): no test sets it
    if (update && std::string(update) == "1") {
        std::string problem;
        return engine::gl::writePng(actual, reference.string(), &problem) ? std::string() : problem;
    }
    std::string problem;
    const engine::gl::Image expected = engine::gl::readPng(reference.string(), &problem);

    std::ostringstream message;
    int worst = 0;
    size_t differing = 0;
    // Every byte starts at 255 because the loop writes only red, green and blue, which leaves the
    // diff's alpha opaque.
    engine::gl::Image diff{actual.width, actual.height, std::vector<uint8_t>(actual.pixels.size(), 255)};
    if (expected.empty()) {
        message << problem << " (run with PAWMEND_UPDATE_GOLDEN=1 to make it)";
    } else if (expected.width != actual.width || expected.height != actual.height) {
        message << name << ": the picture is " << actual.width << "x" << actual.height << ", the reference "
                << expected.width << "x" << expected.height;
    } else {
        for (size_t i = 0; i < actual.pixels.size(); i += 4) {
            int pixelWorst = 0;
            // Alpha, at i + 3, is not compared, so pictures that differ only there match.
            for (size_t c = 0; c < 3; ++c)
                pixelWorst = std::max(pixelWorst, std::abs(static_cast<int>(actual.pixels[i + c]) -
                                                           static_cast<int>(expected.pixels[i + c])));
            worst = std::max(worst, pixelWorst);
            // The diff: the reference faded, with differing pixels in red.
            const auto faded = static_cast<uint8_t>(128 + expected.pixels[i + 1] / 2);
            // A difference equal to the tolerance passes: with 6, a channel of 100 against 106
            // matches, against 107 it does not.
            const bool bad = pixelWorst > tolerance;
            differing += bad ? 1 : 0;
            diff.pixels[i] = bad ? 255 : faded;
            diff.pixels[i + 1] = bad ? 0 : faded;
            diff.pixels[i + 2] = bad ? 0 : faded;
        }
        if (differing == 0) return {};
        message << name << ": " << differing << " pixels differ by more than " << tolerance << " (at most " << worst
                << ")";
    }
    const std::filesystem::path directory = failureDirectory();
    const std::filesystem::path actualPath = directory / (name + ".actual.png");
    const std::filesystem::path diffPath = directory / (name + ".diff.png");
    engine::gl::writePng(actual, actualPath.string());
    message << "; actual: " << actualPath.string();
    // Still 0 when the reference was unreadable or of another size, as the diff was then never
    // filled in.
    if (differing > 0) {
        engine::gl::writePng(diff, diffPath.string());
        message << ", diff: " << diffPath.string();
    }
    return message.str();
}

}  // namespace pawmend::testing
