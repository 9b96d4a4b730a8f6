#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace zephyl::host {

// The simulated host's copy of the values the app mirrors to it: a JSON object of texts in a
// file private to the user (directory 0700 when created, file 0600), replaced whole on every save
// so that a crash leaves either the old or the new content. The file is never followed when it is
// a symbolic link (refused with one line).
class MirrorFile {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    // The file reads, but is not a JSON object of texts, or its values are not what its owner
    // keeps in it.
    class DamagedError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit MirrorFile(std::filesystem::path file);

    // The stored values; none when the file does not exist. Throws DamagedError with one line
    // when it is not a JSON object of texts, and std::runtime_error with one line when it cannot
    // be read (a symbolic link among them).
    Values Load() const;
    void Save(const Values& values) const;
    // Throws DamagedError with one line naming the file and `problem`, for an owner's check of
    // the values Load gave.
    [[noreturn]] void FailDamaged(const std::string& problem) const;

    const std::filesystem::path& Path() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace zephyl::host
