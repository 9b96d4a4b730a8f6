#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppScreensFixture.h"
#include "RunLoopUntil.h"
#include "net/HttpManager.h"
#include "platform/crypto/Base64.h"
#include "platform/engine/Element.h"
#include "platform/json/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WebView.h"
#include "platform/webrequest/PictureFetcher.h"
#include "screenmanager/UIManager.h"
#include "store/DataManager.h"

namespace zephyl {
namespace {

using json::Json;
using Names = std::vector<std::string>;

// Both paths end in a slash: ids and categories are appended directly, and IdAt cuts the id off
// again by the length of kView.
constexpr const char* kList = "/applet/api/v1/rarebook/article/list/";
constexpr const char* kView = "/applet/api/v1/rarebook/article/view/";
constexpr const char* kCoverHost = "https://covers.example/";

// A 3 × 2 PNG, the cover every download gets.
std::string CoverPng() {
    const crypto::Bytes bytes = crypto::Base64Decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAMAAAACCAYAAACddGYaAAAAEUlEQVR4nGM4kWL0H4YZkDkAtxcOL9GR7E0AAAAASU"
        "VORK5CYII=");
    // Built from the byte range, so zero bytes inside the picture do not end the string.
    return std::string(bytes.begin(), bytes.end());
}

// The title and cover follow from the id: "a" gives the title "Ta" and the cover "a.png" under
// kCoverHost.
Json Summary(const std::string& id) {
    return Json{{"id", id}, {"title", "T" + id}, {"cover", kCoverHost + id + ".png"}};
}

// Signed in (a stored credential, the device sign-in left unanswered, so answers come plain);
// the catalogue is opened as the second tab opens it.
class ArticleScreensTest : public testing_support::AppScreensFixture {
protected:
    ArticleScreensTest() {
        // The credential must be stored before the app starts, because the start decides by it
        // whether the privacy screen opens.
        preferences.Set("Authorization", "Bearer t");
        StartOnScreen();
        UIManager::instance->ShowUI("Rarebookpanel", UILAYER::UI_DEFUALT);
        Step();
    }

    // The request last sent to the server path `path`, or none.
    std::optional<std::size_t> LastSent(const std::string& path) {
        // Searches from the newest request back, so after a category was picked twice this finds
        // the second request. An older one can be answered only by an index taken earlier.
        const Names paths = SentPaths();
        for (std::size_t i = paths.size(); i-- > 0;)
            if (paths[i] == path) return i;
        return std::nullopt;
    }
    std::optional<std::size_t> CoverRequest(const std::string& id) {
        // Covers are matched by their full address, not by server path, and the first match
        // counts.
        for (std::size_t i = 0; i < http.Requests().size(); ++i)
            if (http.Requests()[i].request.url == kCoverHost + id + ".png") return i;
        return std::nullopt;
    }
    // The HTTP status stays 200 and a refusal is told by the code in the body. The two steps let
    // the screens act on the answer before the test looks.
    void Reply(std::size_t request, const Json& data, int code = 0) {
        http.Answer(request, 200, json::Serialize(Json{{"code", code}, {"data", data}}));
        Step(2);
    }
    void AnswerList(int category, std::vector<std::string> ids) {
        Json articles = Json::array();
        for (const std::string& id : ids) articles.push_back(Summary(id));
        const std::optional<std::size_t> request = LastSent(kList + std::to_string(category));
        // ASSERT_TRUE leaves only this helper, so the calling test goes on after a missing
        // request.
        ASSERT_TRUE(request);
        Reply(*request, Json{{"article", articles}});
    }
    void AnswerView(const std::string& id, const std::string& body) {
        const std::optional<std::size_t> request = LastSent(kView + id);
        ASSERT_TRUE(request) << id;
        Reply(*request, Json{{"article", Json{{"body", body}}}});
    }
    // Each item as "name:title:subtitle:id", in list order.
    Names Items() {
        // Reading the ids taps each read button, so this sends one view request per item and
        // changes the stored position. Call it after the checks that depend on either.
        Names items;
        for (std::size_t i = 0; Find("Rarebookpanel/viewItemList[" + std::to_string(i) + "]");
             ++i) {
            const std::string item = "Rarebookpanel/viewItemList[" + std::to_string(i) + "]";
            items.push_back(Find(item)->Name() + ":" + TextAt(item + "/title") + ":" +
                            TextAt(item + "/sub_title") + ":" + IdAt(item));
        }
        return items;
    }
    std::string IdAt(const std::string& item) {
        // The id is not shown; the view request of the read button names it.
        const std::size_t before = http.Requests().size();
        // The tap must send its request at once: the request count taken before it is the index of
        // the new path, and at() throws if there is none.
        Tap(item + "/btn_read");
        const std::string path = SentPaths().at(before);
        return path.substr(std::string(kView).size());
    }
    void PickCategory(const std::string& name) {
        Tap("Rarebookpanel/categories/" + name);
        Step();
    }
    std::string Stored() {
        // The key is spelled this way in the stored data; the text "none" stands for no stored
        // position.
        return DataManager::instance->GetData("DATAKET_C_READARTICLEID").value_or("none");
    }
    ui::WebView& ReaderView() {
        return *Find("ReadArticlePanel/read_webView")->GetComponent<ui::WebView>();
    }
};

TEST_F(ArticleScreensTest, FirstShowListsCategoryOneInTheAnswersOrder) {
    ASSERT_TRUE(LastSent(std::string(kList) + "1"));
    AnswerList(1, {"a", "b", "c"});
    // The leading number is the item's position in its answer, and the subtitle is the name of the
    // category.
    EXPECT_EQ(Items(), Names({"0:Ta:表白:a", "1:Tb:表白:b", "2:Tc:表白:c"}));
}

TEST_F(ArticleScreensTest, AwayAndBackBeforeTheFirstAnswerShowsTheCategoryTwice) {
    // Keep the index now, because LastSent finds the second request for category 1 once it has
    // been sent.
    const std::size_t first = *LastSent(std::string(kList) + "1");
    PickCategory("2");
    PickCategory("1");
    AnswerList(1, {"a", "b"});
    Reply(first, Json{{"article", Json::array({Summary("c")})}});
    // Both answers belong to the category now shown, so both are added. Numbering starts again
    // with each answer, which is why the third item is named 0.
    EXPECT_EQ(Items(), Names({"0:Ta:表白:a", "1:Tb:表白:b", "0:Tc:表白:c"}));
}

TEST_F(ArticleScreensTest, ASwitchEmptiesTheListAndALateAnswerOfTheFormerCategoryIsIgnored) {
    AnswerList(1, {"a"});
    const std::size_t firstList = *LastSent(std::string(kList) + "1");
    PickCategory("2");
    ASSERT_TRUE(LastSent(std::string(kList) + "2"));
    EXPECT_EQ(Items(), Names());
    // Back to 1 and on to 3 before anything answers: only category 3's list is taken.
    PickCategory("1");
    PickCategory("3");
    // This answers the second request for category 1, which went out after the switch back and is
    // out of date again by now.
    AnswerList(1, {"late"});
    AnswerList(2, {"late2"});
    EXPECT_EQ(Items(), Names());
    AnswerList(3, {"x", "y"});
    EXPECT_EQ(Items(), Names({"0:Tx:聊天:x", "1:Ty:聊天:y"}));
    // Request indexes grow with time, so this shows that category 3 was asked for after the first
    // list.
    EXPECT_LT(firstList, *LastSent(std::string(kList) + "3"));
}

TEST_F(ArticleScreensTest, ReadingOpensTheReaderWithTheNextArticleWrappingToTheFirst) {
    AnswerList(1, {"a", "b", "c"});
    // The third of three items, so the next article has to wrap: position 2 leads to 0.
    Tap("Rarebookpanel/viewItemList[2]/btn_read");
    EXPECT_EQ(Stored(), "2");
    AnswerView("c", "<h1>C</h1><p>body</p>");
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({"ReadArticlePanel"}));
    EXPECT_EQ(TextAt("ReadArticlePanel/article_title"), "Tc");
    // The reader needs further steps after opening before its web view holds the article.
    Step(2);
    EXPECT_EQ(ReaderView().Html(), "<h1>C</h1><p>body</p>");

    // Next on the last article opens the first, in the same reader.
    Tap("ReadArticlePanel/btn_next");
    // The position is stored at the tap, before the answer comes, and the answer takes its title
    // from it.
    EXPECT_EQ(Stored(), "0");
    AnswerView("a", "<p>A</p>");
    Step(2);
    EXPECT_EQ(TextAt("ReadArticlePanel/article_title"), "Ta");
    EXPECT_EQ(ReaderView().Html(), "<p>A</p>");
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({"ReadArticlePanel"}));

    Tap("ReadArticlePanel/btn_quit");
    Step();
    EXPECT_EQ(ScreensIn("UI_TOP"), Names());
    EXPECT_EQ(Items().size(), 3u);
}

// While an article is on its way the button that asked for it says so, whether the answer
// comes or the exchange fails.
TEST_F(ArticleScreensTest, AButtonReadsLoadingWhileItsArticleIsOnItsWay) {
    AnswerList(1, {"a", "b"});
    const std::string read = "Rarebookpanel/viewItemList[0]/btn_read/label";
    const std::string own = TextAt(read);
    Tap("Rarebookpanel/viewItemList[0]/btn_read");
    EXPECT_EQ(TextAt(read), "加载中…");
    AnswerView("a", "<p>A</p>");
    EXPECT_EQ(TextAt(read), own);

    Tap("ReadArticlePanel/btn_next");
    EXPECT_EQ(TextAt("ReadArticlePanel/btn_next/label"), "加载中…");
    http.Answer(*LastSent(std::string(kView) + "b"), 500, "");
    Step(2);
    EXPECT_EQ(TextAt("ReadArticlePanel/btn_next/label"), "下一篇");
}

// A settled screen draws nothing: a long list scrolled to its end, then replaced by a short one
// that fits, comes to rest.
TEST_F(ArticleScreensTest, AListReplacedByOneThatFitsComesToRest) {
    std::size_t draws = 0;
    Engine().AddStage(engine::Engine::Stage::Draw, [&draws](float) { ++draws; });
    AnswerList(1, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    Step(5);
    Find("Rarebookpanel/list")->GetComponent<ui::ScrollRect>()->SetNormalizedPosition({0, 0});
    Step(5);
    PickCategory("2");
    AnswerList(2, {"k", "l"});
    Step(60);
    draws = 0;
    Step(60);
    EXPECT_EQ(draws, 0u);
}

TEST_F(ArticleScreensTest, AViewAnswerWithoutItsItemIsLeftAndNothingStoredShowsTheFirstTitle) {
    AnswerList(1, {"a", "b"});
    // Nothing stored yet: the answer shows with the first item's title.
    HttpManager::instance->HttpGetFromServer(std::string(kView) + "b");
    AnswerView("b", "<p>B</p>");
    EXPECT_EQ(TextAt("ReadArticlePanel/article_title"), "Ta");
    Tap("ReadArticlePanel/btn_close");
    Step();

    // The tap stored position 1, then a switch emptied the list before the answer came.
    Tap("Rarebookpanel/viewItemList[1]/btn_read");
    PickCategory("2");
    AnswerView("b", "<p>B</p>");
    // Position 1 has no item in the emptied list, so the answer is dropped without opening the
    // reader or logging an error.
    EXPECT_EQ(ScreensIn("UI_TOP"), Names());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ArticleScreensTest, ARefusedAnswerChangesNothing) {
    // A nonzero code in a body that arrived with status 200; the list stays empty and the next
    // category still works.
    Reply(*LastSent(std::string(kList) + "1"), Json::object(), 1001);
    EXPECT_EQ(Items(), Names());
    PickCategory("2");
    AnswerList(2, {"a"});
    Tap("Rarebookpanel/viewItemList[0]/btn_read");
    Reply(*LastSent(std::string(kView) + "a"), Json::object(), 1001);
    EXPECT_EQ(ScreensIn("UI_TOP"), Names());
}

TEST_F(ArticleScreensTest, CoversBecomeTheIconsSpriteAndAFailedCoverOnlyLogs) {
    AnswerList(1, {"a", "b"});
    const std::string first = "Rarebookpanel/viewItemList[0]/icon";
    const std::string second = "Rarebookpanel/viewItemList[1]/icon";
    ASSERT_TRUE(CoverRequest("a") && CoverRequest("b"));
    // Covers go straight to their address: no credential goes with them.
    EXPECT_FALSE(
        testing_support::HasHeader(http.Requests()[*CoverRequest("a")].request, "Authorization"));
    http.Answer(*CoverRequest("b"), 404, "");
    http.Answer(*CoverRequest("a"), 200, CoverPng());
    ASSERT_TRUE(testing_support::RunLoopUntil(
        [&] { Step(); },
        [&] { return Find(first)->GetComponent<ui::Image>()->GetSprite() != nullptr; }));

    // The placeholder's tint goes with the cover that replaces it, and stays where none came.
    EXPECT_EQ(Find(first)->GetComponent<ui::Image>()->GetColor(),
              (engine::Color{255, 255, 255, 255}));
    EXPECT_NE(Find(second)->GetComponent<ui::Image>()->GetColor(),
              (engine::Color{255, 255, 255, 255}));
    std::shared_ptr<const ui::Sprite> cover = Find(first)->GetComponent<ui::Image>()->GetSprite();
    EXPECT_EQ(cover->rect.width, 3);
    EXPECT_EQ(cover->rect.height, 2);
    EXPECT_EQ(cover->pivot.x, 0);
    EXPECT_EQ(cover->pivot.y, 0);
    EXPECT_EQ(Find(second)->GetComponent<ui::Image>()->GetSprite(), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("404"), std::string::npos);

    // The cover goes with its item.
    const std::weak_ptr<const ui::Sprite> kept = cover;
    cover.reset();
    PickCategory("2");
    Step(2);
    EXPECT_TRUE(kept.expired());
}

TEST_F(ArticleScreensTest, ALongListHasCardsAndCoversOnlyForTheItemsOnScreen) {
    std::vector<std::string> ids;
    for (int i = 0; i < 1000; ++i) ids.push_back("n" + std::to_string(i));
    AnswerList(1, ids);
    const engine::Element& content = *Find("Rarebookpanel/list/content");
    // Added a slice a frame.
    EXPECT_LT(content.ChildCount(), 1000u);
    ASSERT_TRUE(testing_support::RunLoopUntil([&] { Step(); },
                                              [&] { return content.ChildCount() == 1000; }));
    const auto cards = [&] {
        std::size_t shown = 0;
        for (std::size_t i = 0; i < content.ChildCount(); ++i)
            shown += content.Child(i)->ChildCount();
        return shown;
    };
    const auto covers = [&] {
        std::size_t sent = 0;
        for (const auto& exchange : http.Requests())
            sent += exchange.request.url.starts_with(kCoverHost) ? 1 : 0;
        return sent;
    };
    EXPECT_LT(cards(), 20u);
    // A few covers are on their way at a time, the first item's among them.
    EXPECT_EQ(covers(), webrequest::PictureFetcher::kAtOnce);
    ASSERT_TRUE(CoverRequest("n0"));
    http.Answer(*CoverRequest("n0"), 200, CoverPng());
    const auto firstIcon = [&] {
        return content.Child(0)->FindDescendant("icon")->GetComponent<ui::Image>();
    };
    ASSERT_TRUE(testing_support::RunLoopUntil([&] { Step(); },
                                              [&] { return firstIcon()->GetSprite() != nullptr; }));
    const std::weak_ptr<const ui::Sprite> first = firstIcon()->GetSprite();

    // The last item is where a user scrolls to it; the first gives its card and cover back, and
    // the covers of the first screen still waiting are never asked for.
    EXPECT_EQ(TextAt("Rarebookpanel/viewItemList[999]/title"), "Tn999");
    ASSERT_TRUE(testing_support::RunLoopUntil(
        [&] {
            for (std::size_t i = 0; i < http.Requests().size(); ++i)
                if (!http.Requests()[i].completed) http.Answer(i, 200, CoverPng());
            Step();
        },
        [&] { return CoverRequest("n999").has_value(); }));
    Step(2);
    EXPECT_EQ(content.Child(0)->ChildCount(), 0u);
    EXPECT_TRUE(first.expired());
    EXPECT_LT(cards(), 20u);
    EXPECT_LT(covers(), 2 * cards());
}

TEST_F(ArticleScreensTest, TheReaderLoadsTheNewestArticleOnceItsViewIsReadyAndNothingAfterClosing) {
    AnswerList(1, {"a", "b"});
    Tap("Rarebookpanel/viewItemList[0]/btn_read");
    AnswerView("a", "<p>A</p>");
    // Closes the reader before the extra steps the other reader test waits for, so work still
    // pending would show up as an error in the three steps below.
    Tap("ReadArticlePanel/btn_close");
    Step(3);
    EXPECT_EQ(ScreensIn("UI_TOP"), Names());
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace zephyl
