/*
 * Builds the article paths, works out list positions and takes the articles out of the server's
 * answers for the catalogue and its reader. The functions keep no state between calls, so each
 * result depends on the arguments alone. Text that is not a whole decimal number falls back to
 * nothing or 0, while an answer without the expected structure throws.
 */
#include "screens/articles/ArticleRules.h"

#include <charconv>
#include <stdexcept>

#include "net/ServerPaths.h"
#include "platform/json/Json.h"

namespace zephyl {
namespace {

// The whole text must be the number: "12" gives 12, while "12a" stops before the end and "" has no
// digits, so both give nothing. A value too large for int gives nothing as well. A minus sign is
// accepted, so callers can receive a negative number.
std::optional<int> DecimalInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string MemberText(const json::Json& object, std::string_view name) {
    const json::Json* member = json::Member(object, name);
    return member ? json::TextOf(*member) : std::string();
}

const json::Json* DataArticle(const json::Json& answer) {
    const json::Json* data = json::Member(answer, "data");
    return data ? json::Member(*data, "article") : nullptr;
}

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The bytes are read as unsigned so that those above 0x7F give table indexes from 0 to 15. For
// example "a/b" becomes "a%2Fb", which keeps the slash from starting another segment.
std::string EscapedSegment(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const unsigned char c : text) {
        if (Unreserved(c)) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0xF];
        }
    }
    // "." and ".." are path steps, not names, whatever their escaping.
    if (escaped == "." || escaped == "..") {
        std::string dots;
        for (std::size_t i = 0; i < escaped.size(); ++i) dots += "%2E";
        return dots;
    }
    return escaped;
}

}  // namespace

std::string ArticleListPath(int category) {
    return std::string(ServerPath::articleList) + std::to_string(category);
}

std::string ArticleViewPath(std::string_view id) {
    return std::string(ServerPath::articleView) + EscapedSegment(id);
}

std::optional<int> CategoryOfToggleName(std::string_view name) { return DecimalInt(name); }

int StoredArticlePosition(const std::optional<std::string>& stored) {
    return stored ? DecimalInt(*stored).value_or(0) : 0;
}

// The sum is made in long long so that the largest int does not overflow and the comparison with
// the count stays signed. With 3 articles, position 1 gives 2 and position 2 gives 0; an empty
// list gives 0 too.
int NextArticlePosition(int position, std::size_t count) {
    const long long next = static_cast<long long>(position) + 1;
    return next < static_cast<long long>(count) ? static_cast<int>(next) : 0;
}

std::vector<ArticleSummary> ArticleSummaries(const json::Json& answer) {
    const json::Json* articles = DataArticle(answer);
    if (!articles || !articles->is_array())
        throw std::runtime_error("an article list answer without its data.article array");
    std::vector<ArticleSummary> summaries;
    summaries.reserve(articles->size());
    for (const json::Json& article : *articles)
        summaries.push_back({MemberText(article, "id"), MemberText(article, "title"),
                             MemberText(article, "cover")});
    return summaries;
}

std::string ArticleBody(const json::Json& answer) {
    const json::Json* article = DataArticle(answer);
    const json::Json* body = article ? json::Member(*article, "body") : nullptr;
    if (!body) throw std::runtime_error("an article answer without its data.article.body");
    return json::TextOf(*body);
}

}  // namespace zephyl
