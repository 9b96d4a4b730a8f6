/*
 * Pins down the rules behind the article screens that need no running app: reading numbers from
 * text, choosing the next article, building request paths and reading answers. Text that is not a
 * plain decimal number is tolerated, while an answer of the wrong shape throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/json/Json.h"
#include "screens/articles/ArticleRules.h"

namespace zephyl {
namespace {

using json::Json;

TEST(ArticleRulesTest, ToggleNamesAndStoredPositionsReadAsDecimalNumbers) {
    EXPECT_EQ(CategoryOfToggleName("3"), 3);
    EXPECT_EQ(CategoryOfToggleName("12"), 12);
    // Empty text, letters, a trailing letter, a leading space and a number beyond 32 bits all give
    // none instead of a partly read value.
    for (const char* name : {"", "Toggle", "2a", " 2", "99999999999"})
        EXPECT_EQ(CategoryOfToggleName(name), std::nullopt) << name;

    EXPECT_EQ(StoredArticlePosition(std::nullopt), 0);
    EXPECT_EQ(StoredArticlePosition("2"), 2);
    EXPECT_EQ(StoredArticlePosition("x"), 0);
}

TEST(ArticleRulesTest, TheLastArticleIsFollowedByTheFirst) {
    EXPECT_EQ(NextArticlePosition(0, 3), 1);
    EXPECT_EQ(NextArticlePosition(2, 3), 0);
    EXPECT_EQ(NextArticlePosition(0, 1), 0);
}

TEST(ArticleRulesTest, AnArticleIdIsOneEscapedPathSegment) {
    EXPECT_EQ(ArticleListPath(2), "/applet/api/v1/rarebook/article/list/2");
    EXPECT_EQ(ArticleViewPath("a-17"), "/applet/api/v1/rarebook/article/view/a-17");
    EXPECT_EQ(ArticleViewPath("../x?y#z"), "/applet/api/v1/rarebook/article/view/..%2Fx%3Fy%23z");
    // Dots need no escaping elsewhere, as the case above shows, but a segment of just two dots
    // would mean the parent path.
    EXPECT_EQ(ArticleViewPath(".."), "/applet/api/v1/rarebook/article/view/%2E%2E");
    EXPECT_EQ(ArticleViewPath("秘"), "/applet/api/v1/rarebook/article/view/%E7%A7%98");
}

TEST(ArticleRulesTest, SummariesAndBodiesAreReadByTheirText) {
    const Json list = Json::parse(
        R"({"code":0,"data":{"article":[{"id":7,"title":"T","cover":"https://c/1.png","x":1},{"title":"U"}]}})");
    const std::vector<ArticleSummary> summaries = ArticleSummaries(list);
    ASSERT_EQ(summaries.size(), 2u);
    // The id is the number 7 in the answer and is read as text.
    EXPECT_EQ(summaries[0].id, "7");
    EXPECT_EQ(summaries[0].title, "T");
    EXPECT_EQ(summaries[0].cover, "https://c/1.png");
    EXPECT_EQ(summaries[1].id, "");

    EXPECT_EQ(ArticleBody(Json::parse(R"({"data":{"article":{"body":"<p>x</p>"}}})")), "<p>x</p>");
    // Here article is an object where the list needs an array.
    EXPECT_THROW(ArticleSummaries(Json::parse(R"({"data":{"article":{}}})")), std::runtime_error);
    EXPECT_THROW(ArticleBody(Json::parse(R"({"data":{}})")), std::runtime_error);
}

}  // namespace
}  // namespace zephyl
