#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zephyl::devserver {

// The data folder and the settings file hold private keys: the folder is made 0700 and every file
// 0600, whatever the umask.

// Creates `dir` (and missing parents) private to the user; throws std::runtime_error.
void CreatePrivateDirectory(const std::filesystem::path& dir);

// Replaces `file` with `content` in one step (written beside it, then renamed), so a crash never
// leaves half a key behind. Throws std::runtime_error.
void WritePrivateFile(const std::filesystem::path& file, std::string_view content);

// Throws std::runtime_error naming the file.
std::string ReadTextFile(const std::filesystem::path& file);

}  // namespace zephyl::devserver
