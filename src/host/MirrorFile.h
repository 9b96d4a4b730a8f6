#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace zephyl::host {

// The simulated host's copy of the values the app mirrors to it: a JSON object of texts in a
// file private to the user (directory 0700 when created, file 0600), replaced whole on every save
// so that a crash leaves either the old or the new content.
class MirrorFile {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    explicit MirrorFile(std::filesystem::path file);

    // The stored values; none when the file does not exist. Throws std::runtime_error with one
    // line when it exists but is not a JSON object of texts.
    Values Load() const;
    void Save(const Values& values) const;

    const std::filesystem::path& Path() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace zephyl::host
