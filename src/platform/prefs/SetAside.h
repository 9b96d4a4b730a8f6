#pragma once

#include <filesystem>

namespace zephyl::prefs {

// Renames the database `file`, with its "-wal" and "-shm" companions when they exist, to the
// first free "<name>.damaged-N" (N from 1), so that a fresh database can take its place and the
// old one is kept for a look later. Returns the new name of `file`. Throws PreferencesError.
std::filesystem::path SetAsideDatabase(const std::filesystem::path& file);

}  // namespace zephyl::prefs
