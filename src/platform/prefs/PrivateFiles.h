#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace zephyl::prefs {

// The usual place of a program's data for this user: $XDG_DATA_HOME/`name`, else
// ~/.local/share/`name`; nothing when neither variable is set.
std::optional<std::filesystem::path> DefaultDataDirectory(std::string_view name);

// Creates `dir` and any missing parents. Only `dir` itself is made 0700, and only
// when this call created it: a directory the user already has keeps its mode.
// Throws PreferencesError.
void CreatePrivateDirectory(const std::filesystem::path& dir);

// Creates an empty `file` with mode 0600 whatever the process umask, unless it
// exists already (then it is left as it is). Throws PreferencesError.
void CreatePrivateFile(const std::filesystem::path& file);

}  // namespace zephyl::prefs
