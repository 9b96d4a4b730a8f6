/*
 * Reads and writes the files that hold keys and settings, turning system errors into runtime_error
 * messages that name the path. Writing goes through a temporary file that is renamed over the
 * target only once its content is complete.
 */
#include "PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/prefs/PrivateFiles.h"

namespace zephyl::devserver {
namespace {

// Takes the error number as an argument because building the message or cleaning up may change
// errno.
[[noreturn]] void Fail(const std::string& action, const std::filesystem::path& path, int error) {
    throw std::runtime_error("devserver: cannot " + action + " " + path.string() + ": " +
                             std::strerror(error));
}

}  // namespace

void CreatePrivateDirectory(const std::filesystem::path& dir) {
    try {
        prefs::CreatePrivateDirectory(dir);
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("devserver: data folder unusable: ") + error.what());
    }
}

void WritePrivateFile(const std::filesystem::path& file, std::string_view content) {
    const std::filesystem::path temporary = file.string() + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) Fail("write", temporary, errno);
    // The mode given to open is ignored for a leftover file that already exists, so it is set
    // again.
    bool written = ::fchmod(fd, 0600) == 0;
    for (std::size_t done = 0; written && done < content.size();) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write may take only part of the data; the loop goes on from there.
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so the new name does not appear ahead of its content after a
    // crash.
    written = written && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        const int failure = written ? errno : error;
        ::unlink(temporary.c_str());
        Fail("write", file, failure);
    }
}

std::string ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail("read", file, errno);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace zephyl::devserver
