/*
 * Locates a program's data folder and keeps it and its files accessible to their owner only. The
 * creating functions pass the private mode to the system call and then set it again, since the
 * umask may have taken bits away; what exists already keeps its mode there. TightenDataFolder
 * deals with existing paths, going by the mode each one has. Failures of system calls become
 * PreferencesError with the path and the system's message.
 */
#include "platform/prefs/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "platform/prefs/Preferences.h"

namespace zephyl::prefs {
namespace {

constexpr mode_t kPrivateDirectoryMode = 0700;
constexpr mode_t kPrivateFileMode = 0600;

[[noreturn]] void FailCreating(const std::filesystem::path& path, const std::error_code& error) {
    throw PreferencesError("preferences: cannot create " + path.string() + ": " + error.message());
}

[[noreturn]] void FailCreating(const std::filesystem::path& path, int errorNumber) {
    FailCreating(path, std::error_code(errorNumber, std::generic_category()));
}

std::string OctalMode(mode_t mode) {
    // The mask drops the file type bits of st_mode, so 0100644 prints as "0644". At most 07777
    // remains, four digits and the terminator, which fit.
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// Gives `path` exactly `privateMode` when the group or others have any access; the change as
// "<name> from 0644 to 0600", or nothing.
std::optional<std::string> Tighten(const std::filesystem::path& path, std::string_view name,
                                   mode_t mode, mode_t privateMode) {
    // 077 covers the group's and others' bits: 0644 leaves 044 and is changed, while 0400 leaves 0
    // and stays as it is.
    if ((mode & 077) == 0) return std::nullopt;
    if (::chmod(path.c_str(), privateMode) != 0) {
        const std::error_code error(errno, std::generic_category());
        throw PreferencesError("data folder: cannot make " + path.string() +
                               " private: " + error.message());
    }
    return std::string(name) + " from " + OctalMode(mode) + " to " + OctalMode(privateMode);
}

}  // namespace

std::optional<std::filesystem::path> DefaultDataDirectory(std::string_view name) {
    // An empty variable counts as unset; joined with the name it would give a path relative to the
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / name;
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local/share" / name;
    return std::nullopt;
}

void CreatePrivateDirectory(const std::filesystem::path& dir) {
    // "a/b/" names the directory "a/b"; without this its parent would be "a/b".
    std::filesystem::path target = dir.lexically_normal();
    if (!target.has_filename() && target.has_parent_path()) {
        target = target.parent_path();
    }
    // A bare name such as "data" has an empty parent path, so there is nothing to create first.
    // Parents made here get the default mode, less the umask.
    if (target.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
        if (error) {
            FailCreating(target.parent_path(), error);
        }
    }
    // The result of mkdir tells whether the directory is new, with no gap between a check and the
    // creation, so chmod only reaches a directory made by this call.
    if (::mkdir(target.c_str(), kPrivateDirectoryMode) == 0) {
        // mkdir applies the umask; the directory must be exactly owner-only.
        if (::chmod(target.c_str(), kPrivateDirectoryMode) != 0) {
            FailCreating(target, errno);
        }
        return;
    }
    int mkdirError = errno;
    if (mkdirError == EEXIST) {
        std::error_code ignored;
        // is_directory follows links, so a link to a directory is accepted.
        if (std::filesystem::is_directory(target, ignored)) {
            return;
        }
        // "File exists" would hide why an existing path cannot serve.
        mkdirError = ENOTDIR;
    }
    FailCreating(target, mkdirError);
}

void CreatePrivateFile(const std::filesystem::path& file) {
    // O_EXCL also refuses to create through a symbolic link.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFileMode);
    if (fd < 0) {
        // O_EXCL reports EEXIST for a link too, even one whose target is missing, so the two cases
        // are told apart here.
        if (errno == EEXIST) {
            RefuseSymbolicLink(file);
            return;
        }
        FailCreating(file, errno);
    }
    int chmodResult = ::fchmod(fd, kPrivateFileMode);
    // Kept before close, which may change errno.
    int chmodError = errno;
    ::close(fd);
    if (chmodResult != 0) {
        FailCreating(file, chmodError);
    }
}

void RefuseSymbolicLink(const std::filesystem::path& path) {
    struct stat info {};
    // lstat examines the link itself, where stat would examine its target. A path that does not
    // exist passes.
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        throw PreferencesError("data folder: " + path.string() +
                               " is a symbolic link, which is not followed; put the file "
                               "itself there or remove the link");
    }
}

std::optional<std::string> TightenDataFolder(const std::filesystem::path& dir) {
    std::vector<std::string> changes;
    struct stat info {};
    // Unlike the entries below, the folder itself may be a link: stat reads the mode of its
    // target, and chmod changes that same target.
    if (::stat(dir.c_str(), &info) != 0) {
        const std::error_code error(errno, std::generic_category());
        throw PreferencesError("data folder: cannot read " + dir.string() + ": " + error.message());
    }
    if (std::optional<std::string> change =
            Tighten(dir, "the folder", info.st_mode, kPrivateDirectoryMode))
        changes.push_back(std::move(*change));
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        files.push_back(entry.path());
    }
    if (error) {
        throw PreferencesError("data folder: cannot list " + dir.string() + ": " + error.message());
    }
    // Directory order is unspecified; sorting gives the same files the same message each time.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        // lstat: a link is left as it is, and chmod is never handed one.
        if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (std::optional<std::string> change =
                Tighten(file, file.filename().string(), info.st_mode, kPrivateFileMode))
            changes.push_back(std::move(*change));
    }
    if (changes.empty()) return std::nullopt;
    std::string line = "data folder " + dir.string() + ": made private to the user: ";
    // Two changes read "the folder from 0755 to 0700, a.txt from 0644 to 0600".
    for (std::size_t i = 0; i < changes.size(); ++i) line += (i ? ", " : "") + changes[i];
    return line;
}

}  // namespace zephyl::prefs
