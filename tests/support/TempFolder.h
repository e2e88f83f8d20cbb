#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

namespace pawmend::testing {

// A fresh folder of a test's own under the system's temporary folder ("pawmend-NAME-PID-N"),
// removed with everything in it when it goes.
class TempFolder {
public:
    explicit TempFolder(std::string_view name) {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("pawmend-" + std::string(name) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }
    std::string string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace pawmend::testing
