/*
 * Maps a relative path onto one root folder and reads the file there whole, afresh on each call,
 * with Resolve ahead of both loading and the existence test, so that a bad path throws from
 * either.
 */
#include "platform/engine/Resources.h"

#include <fstream>
#include <sstream>

namespace zephyl::engine {

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Resources::Resolve(std::string_view path) const {
    const std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute())
        throw ResourceError("resource path '" + std::string(path) +
                            "' must be relative to the assets folder");
    // Compared part by part: "a..b.json" passes, while "x/../y" is refused even though it would
    // end up inside the root.
    for (const auto& part : relative)
        if (part == "..")
            throw ResourceError("resource path '" + std::string(path) +
                                "' leaves the assets folder");
    return root_ / relative;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    const std::filesystem::path file = Resolve(path);
    // With an error_code a failed lookup comes back as false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in && !in.eof()) throw ResourceError("cannot read resource '" + file.string() + "'");
    return std::move(content).str();
}

bool Resources::Exists(std::string_view path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(Resolve(path), ec);
}

}  // namespace zephyl::engine
