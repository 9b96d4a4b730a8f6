/*
 * Finds a user's data directory and creates directories and files that only their owner can use.
 * Creation relies on mkdir and an exclusive open to tell a new entry from an existing one, so
 * modes are corrected only on what the call itself made. Failures become PreferencesError with the
 * path and the system's reason.
 */
#include "platform/prefs/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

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

}  // namespace

std::optional<std::filesystem::path> DefaultDataDirectory(std::string_view name) {
    // A variable set to the empty text counts as unset, so the path never starts from an empty
    // base.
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
    if (target.has_parent_path()) {
        std::error_code error;
        // Missing parents get the usual mode under the umask; only the last directory goes through
        // the private mkdir below.
        std::filesystem::create_directories(target.parent_path(), error);
        if (error) {
            FailCreating(target.parent_path(), error);
        }
    }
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
        // This follows symbolic links, so a link to a directory is accepted too.
        if (std::filesystem::is_directory(target, ignored)) {
            return;
        }
        // "File exists" would hide why an existing path cannot serve.
        mkdirError = ENOTDIR;
    }
    FailCreating(target, mkdirError);
}

void CreatePrivateFile(const std::filesystem::path& file) {
    // O_EXCL makes the check and the creation one step: if another process creates the file first,
    // this call fails with EEXIST and leaves that file alone.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFileMode);
    if (fd < 0) {
        if (errno == EEXIST) {
            return;
        }
        FailCreating(file, errno);
    }
    int chmodResult = ::fchmod(fd, kPrivateFileMode);
    // Saved before close, which may change errno.
    int chmodError = errno;
    ::close(fd);
    if (chmodResult != 0) {
        FailCreating(file, chmodError);
    }
}

}  // namespace zephyl::prefs
