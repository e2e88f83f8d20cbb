#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class Log;

// The directory for the app's saved data: `flagDirectory` (the --data-dir value) when not empty,
// else $XDG_DATA_HOME/pawmend when that is an absolute path, else $HOME/.local/share/pawmend.
// Empty when none of them is given. Pure: the caller passes the environment's values.
std::filesystem::path chooseDataDirectory(std::string_view flagDirectory, std::string_view xdgDataHome,
                                          std::string_view home);

// Chooses the directory from the flag and this process's environment and creates it (and its
// parents) when missing. Logs an error and gives nullopt when there is none or it cannot be made;
// the front end then keeps the saved data in memory.
std::optional<std::filesystem::path> prepareDataDirectory(std::string_view flagDirectory, Log& log);

}  // namespace engine
