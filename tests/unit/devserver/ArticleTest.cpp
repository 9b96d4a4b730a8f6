#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "AccountPaths.h"
#include "ArticleCatalogue.h"
#include "DevServerFixture.h"
#include "RunLoopUntil.h"
#include "TestFiles.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/ui/PictureBudget.h"
#include "platform/ui/Sprite.h"
#include "platform/webrequest/TextureRequest.h"

namespace zephyl::devserver {
namespace {

using json::Json;

// Both paths end in a slash because the category or article id is appended directly.
constexpr const char* kList = "/applet/api/v1/rarebook/article/list/";
constexpr const char* kView = "/applet/api/v1/rarebook/article/view/";

class ArticleTest : public DevServerFixture {
protected:
    // The server is started before the client and the settings are read. The base address is kept
    // for comparing cover addresses, the CA file for the separate client that fetches covers.
    void SetUp() override {
        DevServerFixture::SetUp();
        StartServer();
        app_ = NewApp();
        const Json settings = json::Parse(testing_support::ReadFile(SettingsFile())).value();
        baseUrl_ = settings.at("ApiBaseUrl").get<std::string>();
        caFile_ = settings.at("CaFile").get<std::string>();
    }

    // Expects success even for a category that does not exist, because the server answers that
    // with an empty list. A missing member makes at() throw and ends the test.
    Json Articles(const std::string& category) {
        const Exchange list = app_->GetEnveloped(kList + category);
        EXPECT_EQ(list.status, 200);
        EXPECT_EQ(list.Code(), 0) << category;
        return list.answer.at("data").at("article");
    }

    // The cover at `url` as the app's article item fetches it.
    std::unique_ptr<webrequest::TextureRequest> FetchCover(const std::string& url) {
        http::CurlHttpClient client({.caFile = caFile_});
        auto request = std::make_unique<webrequest::TextureRequest>(client, budget_, url);
        EXPECT_TRUE(testing_support::RunLoopUntil([&] { client.Pump(); },
                                                  [&] { return request->IsDone(); }));
        return request;
    }

    ui::PictureBudget budget_;
    std::unique_ptr<AppLikeClient> app_;
    std::string baseUrl_;
    std::string caFile_;
};

// A flow's long titles are its own user's: another device signed in at the same time sees the
// catalogue's.
TEST_F(ArticleTest, TitlesGivenForOneDeviceAreOnItsArticlesAndPlansOnly) {
    ASSERT_EQ(app_->Post(kDeviceLogin, LoginBody("device-1")).Code(), 0);
    const std::unique_ptr<AppLikeClient> other = NewApp();
    ASSERT_EQ(other->Post(kDeviceLogin, LoginBody("device-2")).Code(), 0);
    const std::string title(120, 'T');
    const std::string body = json::Serialize(Json{{"title", title}});
    EXPECT_EQ(app_->PostRaw("/dev/titles?device=device-unknown", body, {}).status, 404);
    EXPECT_EQ(app_->PostRaw("/dev/titles?device=device-1", "{}", {}).status, 400);
    ASSERT_EQ(app_->PostRaw("/dev/titles?device=device-1", body, {}).status, 204);

    for (const Json& article : Articles("1")) EXPECT_EQ(article.at("title"), title);
    EXPECT_EQ(app_->GetEnveloped(std::string(kView) + "101").answer["data"]["article"]["title"],
              title);
    const Exchange plans = app_->Post(kProducts, Json{{"mall_type", 0}});
    ASSERT_FALSE(plans.answer["data"]["production"].empty());
    for (const Json& plan : plans.answer["data"]["production"]) EXPECT_EQ(plan.at("title"), title);

    const Exchange othersList = other->GetEnveloped(std::string(kList) + "1");
    EXPECT_NE(othersList.answer["data"]["article"][0]["title"], title);
    const Exchange othersPlans = other->Post(kProducts, Json{{"mall_type", 0}});
    EXPECT_NE(othersPlans.answer["data"]["production"][0]["title"], title);
}

TEST_F(ArticleTest, EveryCategoryListsItsArticlesWithCoversOnTheServersOwnOrigin) {
    // Signed in, the answers come AES-sealed as every GET after a key was handed out.
    ASSERT_EQ(app_->Post(kDeviceLogin, LoginBody("device-1")).Code(), 0);
    // Articles per category, with category 1 at index 0. They add up to the 11 distinct ids
    // expected below.
    const std::size_t expected[] = {3, 3, 2, 3};
    std::set<std::int64_t> ids;
    for (int category = 1; category <= 4; ++category) {
        SCOPED_TRACE(category);
        const Json articles = Articles(std::to_string(category));
        ASSERT_EQ(articles.size(), expected[category - 1]);
        for (const Json& article : articles) {
            ids.insert(article.at("id").get<std::int64_t>());
            EXPECT_FALSE(article.at("title").get<std::string>().empty());
            // The address must be absolute and built from the id: article 101 would need the base
            // address followed by /covers/101.png.
            EXPECT_EQ(article.at("cover").get<std::string>(),
                      baseUrl_ + "/covers/" + std::to_string(article.at("id").get<int>()) + ".png");
        }
    }
    EXPECT_EQ(ids.size(), 11u) << "ids are unique";

    // "1x" begins with a valid category, so this also shows that the whole text must be a number
    // and not just its start.
    for (const char* unknown : {"0", "5", "abc", "1x", "-1"})
        EXPECT_EQ(Articles(unknown), Json::array()) << unknown;

    // Without a credential the same answer comes as plain JSON.
    const std::unique_ptr<AppLikeClient> stranger = NewApp();
    // This client never signed in and holds no key, so GetEnveloped parses the body without
    // decrypting it.
    const Exchange plain = stranger->GetEnveloped(std::string(kList) + "1");
    EXPECT_EQ(plain.answer.at("data").at("article").size(), 3u);
}

TEST_F(ArticleTest, EveryArticleIsViewedAsRealHtmlAndUnknownIdsFail) {
    // These patterns ask for a heading, paragraphs, a list and emphasis, so a body of bare text
    // would fail.
    const std::regex heading("<h[12]>"), paragraph("<p>"), list("<[uo]l>"),
        emphasis("<(strong|em)>");
    // Nobody signs in during this test, so lists and articles both travel as plain JSON.
    for (int category = 1; category <= 4; ++category)
        for (const Json& summary : Articles(std::to_string(category))) {
            const std::string id = std::to_string(summary.at("id").get<int>());
            SCOPED_TRACE(id);
            const Exchange view = app_->GetEnveloped(kView + id);
            ASSERT_EQ(view.Code(), 0);
            const Json& article = view.answer.at("data").at("article");
            EXPECT_EQ(article.at("title"), summary.at("title"));
            const std::string body = article.at("body").get<std::string>();
            EXPECT_TRUE(std::regex_search(body, heading));
            // Counts the matches by walking the iterator to its end; at least two paragraphs are
            // required.
            EXPECT_GE(std::distance(std::sregex_iterator(body.begin(), body.end(), paragraph),
                                    std::sregex_iterator()),
                      2);
            EXPECT_TRUE(std::regex_search(body, list));
            EXPECT_TRUE(std::regex_search(body, emphasis));
        }
    for (const char* unknown : {"999", "abc", "101x"}) {
        const Exchange view = app_->GetEnveloped(std::string(kView) + unknown);
        // An unknown id is still HTTP 200, and the failure is told by the code inside the answer.
        EXPECT_EQ(view.status, 200);
        EXPECT_EQ(view.Code(), kAnswerUnknownArticle) << unknown;
    }
}

TEST_F(ArticleTest, CoversArePicturesTheAppCanFetchButOneFailsOnPurpose) {
    const Json first = Articles("1");
    const std::unique_ptr<webrequest::TextureRequest> cover =
        FetchCover(first.at(0).at("cover").get<std::string>());
    ASSERT_EQ(cover->GetResult(), webrequest::TextureRequest::Result::Success) << cover->Error();
    EXPECT_EQ(cover->GetTexture()->width, 320);
    EXPECT_EQ(cover->GetTexture()->height, 200);

    // Each article has a colour of its own.
    const std::unique_ptr<webrequest::TextureRequest> other =
        FetchCover(first.at(2).at("cover").get<std::string>());
    ASSERT_EQ(other->GetResult(), webrequest::TextureRequest::Result::Success) << other->Error();
    EXPECT_NE(cover->GetTexture()->Rgba(), other->GetTexture()->Rgba());

    const std::unique_ptr<webrequest::TextureRequest> missing =
        FetchCover(Articles("2").at(1).at("cover").get<std::string>());
    EXPECT_EQ(missing->GetResult(), webrequest::TextureRequest::Result::ProtocolError);
    EXPECT_EQ(missing->Error(), "HTTP 404");
}

}  // namespace
}  // namespace zephyl::devserver
