#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zephyl::testing_support {

// A file of tests/fixtures without its final line break.
std::string ReadFixtureLine(std::string_view name);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view content);

// The permission bits of `path` itself (a symbolic link is not followed), and setting them;
// both throw std::runtime_error when they cannot.
unsigned ModeOf(const std::filesystem::path& path);
void SetMode(const std::filesystem::path& path, unsigned mode);

// A fresh private directory under the system's temporary directory, removed with everything in
// it when the object goes, read-only parts included (tests make some to see writes fail).
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace zephyl::testing_support
