#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zephyl::engine {

class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Loads the app's bundled files by path relative to the assets folder
// ("prefab/Vippanel.json"). A path cannot leave that folder.
class Resources {
public:
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    // The file's bytes, or nothing when it does not exist. Throws ResourceError
    // for a path that is absolute or climbs out with "..", and for a file that
    // exists but cannot be read.
    std::optional<std::string> LoadText(std::string_view path) const;
    bool Exists(std::string_view path) const;

private:
    std::filesystem::path Resolve(std::string_view path) const;

    std::filesystem::path root_;
};

}  // namespace zephyl::engine
