/*
 * Gives tests small file helpers that throw std::runtime_error on failure, and a temporary
 * directory tied to an object's lifetime. Reads and writes are binary, so the bytes pass through
 * unchanged.
 */
#include "TestFiles.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zephyl::testing_support {

std::string ReadFixtureLine(std::string_view name) {
    std::string text = ReadFile(std::filesystem::path(ZEPHYL_SOURCE_DIR) / "tests/fixtures" / name);
    // Only one line break is cut: "key\n\n" comes back as "key\n", and an empty file as "".
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const std::filesystem::path& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

unsigned ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    // lstat reports on a symbolic link itself, where stat would report on its target.
    if (::lstat(path.c_str(), &info) != 0) {
        throw std::runtime_error("cannot stat " + path.string());
    }
    // The mask drops the file type and keeps the permission, set-id and sticky bits: 0100644
    // becomes 0644.
    return info.st_mode & 07777;
}

void SetMode(const std::filesystem::path& path, unsigned mode) {
    if (::chmod(path.c_str(), static_cast<mode_t>(mode)) != 0) {
        throw std::runtime_error("cannot chmod " + path.string());
    }
}

ScratchDirectory::ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zephyl-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable buffer, and `pattern` holds the
    // real name only after the call.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a scratch directory");
    }
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    // A directory without write or search permission would keep its entries from being removed.
    std::error_code ignored;
    // The iterator enters a directory when it advances, after the loop body, so each directory
    // gets its permissions back before its entries are listed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
        if (entry.is_directory(ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace zephyl::testing_support
