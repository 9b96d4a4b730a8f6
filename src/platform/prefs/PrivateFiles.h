#pragma once

#include <filesystem>
#include <optional>
#include <string>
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
// exists already (then it is left as it is). A symbolic link in its place is
// refused (see RefuseSymbolicLink). Throws PreferencesError.
void CreatePrivateFile(const std::filesystem::path& file);

// Throws PreferencesError with one line when `path` is a symbolic link. Files of
// the data folder are never followed: a link planted there would have the app
// read, write or change the mode of a file elsewhere.
void RefuseSymbolicLink(const std::filesystem::path& path);

// Makes the data folder `dir` (0700) and every regular file directly in it
// (0600) private to the user where the group or others have any access to it,
// so that a folder made by hand, or files copied into it, are private once the
// app has started. Symbolic links are not followed (their openers refuse them). Returns
// one line naming what was looser and the mode it had; nothing when all was
// private already. Throws PreferencesError.
std::optional<std::string> TightenDataFolder(const std::filesystem::path& dir);

}  // namespace zephyl::prefs
