#pragma once

#include <span>
#include <string_view>

namespace zephyl::devserver {

// A file of devserver/articles as the build put it into the server.
struct ArticleFile {
    std::string_view name;  // "index.json", "101.html", ...
    std::string_view content;
};

std::span<const ArticleFile> ArticleFiles();

}  // namespace zephyl::devserver
