#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonFwd.h"

namespace zephyl {

// One article of a list answer, each member as its JSON text.
struct ArticleSummary {
    std::string id;
    std::string title;
    std::string cover;
};

// The subtitle every item of the first category shows before any toggle is read.
inline constexpr std::string_view kFirstCategorySubtitle = "表白";

// A category toggle's number, from its name in decimal; nothing for a name that is not one
// (such a toggle is skipped).
std::optional<int> CategoryOfToggleName(std::string_view name);

// The position stored for the article being opened; 0 when nothing (or nothing readable) is
// stored, which shows the first item's title.
int StoredArticlePosition(const std::optional<std::string>& stored);

// The article after `position` in a list of `count`: the last is followed by the first.
int NextArticlePosition(int position, std::size_t count);

// The server paths of a category's list and of one article. An id is the server's text, so it
// goes in as one escaped path segment: it cannot reach another path or add a query.
std::string ArticleListPath(int category);
std::string ArticleViewPath(std::string_view id);

// `data.article` of a list answer, in display order; a member that is missing reads as "".
// Throws when `data.article` is not an array.
std::vector<ArticleSummary> ArticleSummaries(const json::Json& answer);
// `data.article.body` of a view answer as text; throws when the answer has no body.
std::string ArticleBody(const json::Json& answer);

}  // namespace zephyl
