/*
 * Keeps a map of texts as one JSON object on disk. Loading checks the shape strictly and throws on
 * content it cannot use, while a missing file gives an empty map. Saving writes and syncs a
 * temporary sibling, then renames it over the real file.
 */
#include "host/MirrorFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/json/Json.h"
#include "platform/prefs/PrivateFiles.h"

namespace zephyl::host {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& problem) {
    throw std::runtime_error("simulated host: " + file.string() + ": " + problem);
}

// There is no O_CREAT here, so the file must already exist, and it keeps the permissions it was
// created with.
void WriteAll(const std::filesystem::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) Fail(file, std::generic_category().message(errno));
    std::size_t written = 0;
    // A write may accept only part of the text, so the loop resumes at `written` and retries after
    // a signal.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close() may overwrite errno, so the cause is saved first.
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
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        std::error_code ignored;
        if (!std::filesystem::exists(file_, ignored)) return {};
        Fail(file_, "cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<json::Json> parsed = json::Parse(text.str());
    if (!parsed || !parsed->is_object()) Fail(file_, "not a JSON object");
    Values values;
    for (const auto& [key, value] : parsed->items()) {
        if (!value.is_string()) Fail(file_, "value of " + key + " is not a text");
        values.emplace(key, value.get<std::string>());
    }
    return values;
}

void MirrorFile::Save(const Values& values) const {
    prefs::CreatePrivateDirectory(file_.parent_path());
    json::Json object = json::Json::object();
    for (const auto& [key, value] : values) object[key] = value;
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    std::error_code ignored;
    // A save cut short can leave an old temporary behind; it is removed so that creation starts
    // fresh.
    std::filesystem::remove(temporary, ignored);
    prefs::CreatePrivateFile(temporary);
    WriteAll(temporary, json::Serialize(object));
    std::error_code renamed;
    // Both paths share a directory, so the rename replaces the old file in one step, after its
    // content was synced.
    std::filesystem::rename(temporary, file_, renamed);
    if (renamed) Fail(file_, renamed.message());
}

}  // namespace zephyl::host
