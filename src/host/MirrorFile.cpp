/*
 * Keeps a map of texts in one JSON file. Load reads and checks the whole file; Save writes a
 * sibling ending in ".tmp", syncs it and renames it over the real one, which is itself never
 * opened for writing. Unexpected content raises DamagedError and a failed system call a plain
 * runtime_error, so an owner can recover from the first alone.
 */
#include "host/MirrorFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "platform/json/Json.h"
#include "platform/prefs/PrivateFiles.h"

namespace zephyl::host {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& problem) {
    throw std::runtime_error("simulated host: " + file.string() + ": " + problem);
}

// Opens `file` without following a symbolic link, which is refused with the data folder's line.
int OpenNoFollow(const std::filesystem::path& file, int flags) {
    const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ELOOP) {
        prefs::RefuseSymbolicLink(file);
        // Should the refusal return, it may have changed errno, which the callers read next.
        errno = ELOOP;
    }
    return fd;
}

void WriteAll(const std::filesystem::path& file, const std::string& text) {
    // There is no O_CREAT: the file must exist already, which is why Save calls CreatePrivateFile
    // first.
    const int fd = OpenNoFollow(file, O_WRONLY | O_TRUNC);
    if (fd < 0) Fail(file, std::generic_category().message(errno));
    std::size_t written = 0;
    while (written < text.size()) {
        // One write may take only part of the text, so the loop goes on from the bytes already
        // written.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close may overwrite errno, so the cause is kept first.
            const int error = errno;
            ::close(fd);
            Fail(file, std::generic_category().message(error));
        }
        written += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!synced) Fail(file, std::generic_category().message(error));
}

}  // namespace

MirrorFile::MirrorFile(std::filesystem::path file) : file_(std::move(file)) {}

MirrorFile::Values MirrorFile::Load() const {
    const int fd = OpenNoFollow(file_, O_RDONLY);
    if (fd < 0) {
        // A missing file is the normal first start and gives no values.
        if (errno == ENOENT) return {};
        Fail(file_, "cannot be read: " + std::generic_category().message(errno));
    }
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            Fail(file_, "cannot be read: " + std::generic_category().message(error));
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    std::optional<json::Json> parsed = json::Parse(text);
    if (!parsed || !parsed->is_object()) FailDamaged("not a JSON object");
    Values values;
    for (const auto& [key, value] : parsed->items()) {
        if (!value.is_string()) FailDamaged("value of " + key + " is not a text");
        values.emplace(key, value.get<std::string>());
    }
    return values;
}

void MirrorFile::FailDamaged(const std::string& problem) const {
    throw DamagedError("simulated host: " + file_.string() + ": " + problem);
}

void MirrorFile::Save(const Values& values) const {
    prefs::CreatePrivateDirectory(file_.parent_path());
    // Starting from an explicit object makes an empty map save as {}, not as null, which Load
    // would refuse.
    json::Json object = json::Json::object();
    for (const auto& [key, value] : values) object[key] = value;
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    prefs::CreatePrivateFile(temporary);
    WriteAll(temporary, json::Serialize(object));
    std::error_code renamed;
    // Both names are in one directory, where rename replaces the target in one step.
    std::filesystem::rename(temporary, file_, renamed);
    if (renamed) Fail(file_, renamed.message());
}

}  // namespace zephyl::host
