#pragma once

#include <filesystem>
#include <string_view>

namespace zephyl::prefs {

// Renames `file` to the first free "<name>.<label>-N" (N from 1), so that a fresh file can take
// its place and the old one is kept for a look later. Returns its new name. Throws
// PreferencesError.
std::filesystem::path SetAsideFile(const std::filesystem::path& file, std::string_view label);

// SetAsideFile for the database `file` with its "-wal" and "-shm" companions, those that exist
// going to the same new name.
std::filesystem::path SetAsideDatabase(const std::filesystem::path& file, std::string_view label);

}  // namespace zephyl::prefs
