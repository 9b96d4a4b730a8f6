/*
 * Builds the article catalogue from files compiled into the server and answers lookups on it. The
 * constructor parses the index, joins its entries to their HTML files and turns any failure into
 * one exception. After that the articles do not change, so lists and lookups read them without a
 * lock. The cover cache does grow while serving, and a mutex guards it.
 */
#include "ArticleCatalogue.h"

#include <charconv>
#include <map>
#include <stdexcept>

#include "ArticleFiles.h"
#include "CoverArt.h"

namespace zephyl::devserver {
namespace {

using json::Json;

// A whole decimal number, nothing before or after it.
template <typename Number>
std::optional<Number> ReadNumber(std::string_view text, int base = 10) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars stops at the first character it cannot use, so "12a" yields 12 with the end short
    // of the text and is refused here. Empty text and numbers too large for the type are refused
    // too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::uint32_t ReadColour(const std::string& text) {
    // "#F6A0B1" gives 0xF6A0B1; the length check rules out short forms such as "#FFF".
    const std::optional<std::uint32_t> rgb = text.size() == 7 && text[0] == '#'
                                                 ? ReadNumber<std::uint32_t>(text.substr(1), 16)
                                                 : std::nullopt;
    if (!rgb) throw std::runtime_error("coverColour " + text + " is not #RRGGBB");
    return *rgb;
}

Article ReadArticle(const Json& entry, int category,
                    const std::map<std::string_view, std::string_view>& files) {
    Article article;
    article.id = entry.at("id").get<std::int64_t>();
    article.category = category;
    article.title = entry.at("title").get<std::string>();
    const std::string file = entry.at("file").get<std::string>();
    const auto body = files.find(file);
    if (body == files.end()) throw std::runtime_error("no file " + file);
    // A long article is its file repeated, "{{n}}" numbering the copies.
    const int repeat = entry.value("repeat", 1);
    // Copies count from 1, so "{{n}}" in the second copy becomes "2". The inner search can restart
    // from the front because digits never form a new marker. A repeat of 0 or less leaves the body
    // empty.
    for (int n = 1; n <= repeat; ++n) {
        std::string copy(body->second);
        for (std::size_t at = copy.find("{{n}}"); at != std::string::npos; at = copy.find("{{n}}"))
            copy.replace(at, 5, std::to_string(n));
        article.body += copy;
    }
    // An entry marked coverMissing keeps no colour, which later makes CoverPng answer none; an
    // unmarked one must have a valid coverColour or loading fails.
    if (!entry.value("coverMissing", false))
        article.coverColour = ReadColour(entry.at("coverColour").get<std::string>());
    return article;
}

ArticleCategory ReadCategory(const Json& entry, int number,
                             const std::map<std::string_view, std::string_view>& files) {
    ArticleCategory category;
    category.number = number;
    category.subtitle = entry.at("subtitle").get<std::string>();
    for (const Json& article : entry.at("articles"))
        category.articles.push_back(ReadArticle(article, category.number, files));
    return category;
}

struct Index {
    std::vector<ArticleCategory> categories;
    ArticleCategory corpus;
};

Index ReadIndex() {
    std::map<std::string_view, std::string_view> files;
    for (const ArticleFile& file : ArticleFiles()) files.emplace(file.name, file.content);
    const auto index = files.find("index.json");
    if (index == files.end()) throw std::runtime_error("no index.json");
    const std::optional<Json> parsed = json::Parse(index->second);
    if (!parsed) throw std::runtime_error("index.json is not JSON");
    Index read;
    for (const Json& entry : parsed->at("categories"))
        read.categories.push_back(ReadCategory(entry, entry.at("category").get<int>(), files));
    // The corpus gets number 0 from here, as its entry is not asked for a "category".
    read.corpus = ReadCategory(parsed->at("corpus"), 0, files);
    return read;
}

}  // namespace

ArticleCatalogue::ArticleCatalogue() {
    try {
        // Everything is read into a local first, so the members are filled once the whole index
        // has proved readable.
        Index index = ReadIndex();
        categories_ = std::move(index.categories);
        corpus_ = std::move(index.corpus);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("devserver: the built-in articles are broken: ") +
                                 e.what());
    }
}

Json ArticleCatalogue::ListData(std::string_view category, const std::string& origin,
                                bool corpus) const {
    Json data = Json::object();
    Json list = Json::array();
    const std::optional<int> number = ReadNumber<int>(category);
    for (const ArticleCategory& candidate : categories_) {
        // Text that is not a number matches nothing, leaving "category" and "subtitle" out and
        // "article" an empty array.
        if (!number || candidate.number != *number) continue;
        // With the corpus swapped in, the answer still says category 1, not the corpus's own 0,
        // while subtitle and articles come from the corpus.
        const ArticleCategory& listed = corpus && candidate.number == 1 ? corpus_ : candidate;
        data["category"] = candidate.number;
        data["subtitle"] = listed.subtitle;
        for (const Article& article : listed.articles)
            list.push_back(Json{{"id", article.id},
                                {"title", article.title},
                                {"cover", origin + CoverPath(article.id)}});
    }
    data["article"] = std::move(list);
    return data;
}

// The categories are searched before the corpus, so an id present in both finds the category's
// article. The pointer stays valid as long as the catalogue lives.
const Article* ArticleCatalogue::Find(std::string_view id) const {
    const std::optional<std::int64_t> wanted = ReadNumber<std::int64_t>(id);
    if (!wanted) return nullptr;
    for (const ArticleCategory& category : categories_)
        for (const Article& article : category.articles)
            if (article.id == *wanted) return &article;
    for (const Article& article : corpus_.articles)
        if (article.id == *wanted) return &article;
    return nullptr;
}

std::optional<std::string> ArticleCatalogue::CoverPng(std::string_view id) const {
    const Article* article = Find(id);
    if (!article || !article->coverColour) return std::nullopt;
    const std::uint32_t colour = *article->coverColour;
    // Held while drawing as well, so simultaneous requests for one colour draw it once; the
    // returned copy is made before the lock is released.
    const std::lock_guard lock(coversMutex_);
    auto cover = covers_.find(colour);
    // The namespace is spelled out because the plain name would find this member function instead
    // of the drawing one. Articles of the same colour share an entry.
    if (cover == covers_.end()) cover = covers_.emplace(colour, devserver::CoverPng(colour)).first;
    return cover->second;
}

std::string ArticleCatalogue::CoverPath(std::int64_t id) {
    return "/covers/" + std::to_string(id) + ".png";
}

}  // namespace zephyl::devserver
