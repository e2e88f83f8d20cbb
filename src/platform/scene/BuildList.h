#pragma once
#include <string>
#include <vector>

namespace engine {

// The scene files of a build by build index, read from a build list file such as
// `scenes/build.json`: {"scenes": ["clinic.json", "rope.json"]}. Paths in the list are relative
// to the list's own folder; `files` holds them joined to it.
class BuildList {
public:
    // Replaces the list with the one in `path`; on a problem keeps the old one and says why.
    bool read(const std::string& path, std::string& error);

    const std::string& path() const { return path_; }
    int size() const { return static_cast<int>(files_.size()); }
    bool contains(int index) const { return index >= 0 && index < size(); }
    const std::string& file(int index) const { return files_[static_cast<size_t>(index)]; }
    // The build index of `file` as `files` spells it, or -1.
    int indexOf(const std::string& file) const;

private:
    std::string path_;
    std::vector<std::string> files_;
};

}  // namespace engine
