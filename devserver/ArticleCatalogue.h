#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace zephyl::devserver {

// The `code` of a view answer for an article that does not exist, after the trade service's.
inline constexpr std::int32_t kAnswerUnknownArticle = 1009;

struct Article {
    std::int64_t id = 0;
    int category = 0;
    std::string title;
    std::string body;  // HTML
    // 0xRRGGBB of its cover; none for the one article whose cover address fails on purpose
    // (HTTP 404), so the app's failing-cover path is always there to see.
    std::optional<std::uint32_t> coverColour;
};

struct ArticleCategory {
    int number = 0;
    std::string subtitle;
    std::vector<Article> articles;  // in display order
};

// The advice articles the server offers by category, from devserver/articles (index.json names
// each article's HTML file and cover colour), as the build put them into the server; beside them
// a corpus of articles in the shapes that editors' HTML takes (index.json's "corpus"), listed
// instead of category 1's own for a user a flow asked it for. An article's "repeat" makes its
// body that many copies of its file ("{{n}}" numbering them); "{{origin}}" in a body stands for
// the server's own origin, where its pictures are.
class ArticleCatalogue {
public:
    // Throws std::runtime_error naming the problem when the built-in files do not fit together.
    ArticleCatalogue();

    // The `data` of a list answer: {"category", "subtitle", "article": [{"id", "title",
    // "cover"}]}, each cover an address under `origin`; with `corpus` the corpus's articles for
    // category 1. A category that is not one of ours, or not a number, has an empty
    // list.
    json::Json ListData(std::string_view category, const std::string& origin,
                        bool corpus = false) const;
    // The article with this id (decimal text), or none.
    const Article* Find(std::string_view id) const;
    // The PNG of the cover of the article with this id, or none (no such article, or one whose
    // cover fails on purpose).
    std::optional<std::string> CoverPng(std::string_view id) const;

    // Where an article's cover is served, below the server's origin.
    static std::string CoverPath(std::int64_t id);

    const std::vector<ArticleCategory>& Categories() const { return categories_; }

private:
    std::vector<ArticleCategory> categories_;
    ArticleCategory corpus_;
    // Each colour's cover, drawn once when first asked for: a cover is a static file to the app,
    // and drawing one costs the server milliseconds that a list's worth of covers, asked for at
    // once, would take from the requests beside them.
    mutable std::mutex coversMutex_;
    mutable std::map<std::uint32_t, std::string> covers_;
};

}  // namespace zephyl::devserver
