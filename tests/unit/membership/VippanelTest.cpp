#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppScreensFixture.h"
#include "platform/crypto/Base64.h"
#include "platform/engine/Element.h"
#include "platform/json/Json.h"
#include "platform/ui/Toggle.h"
#include "screenmanager/UIManager.h"
#include "screens/membership/Vippanel.h"
#include "store/DataManager.h"

namespace zephyl {
namespace {

using json::Json;

constexpr const char* kProducts = "/applet/api/v1/trade/query/prodduction";
constexpr const char* kOrder = "/applet/api/v1/trade/place_an_order";

Json Plan(const char* id, int merchantType, const char* price) {
    return Json{{"product_id", id},
                {"merchant_type", merchantType},
                {"title", std::string("T") + id},
                {"price", price},
                {"show_price", "S"}};
}

// Alipay's plans in the server's order 30, 10, 20; WeChat Pay has two, the second carrying the
// agreement flag.
Json Catalogue() {
    Json flagged = Plan("w5", 2, "5");
    flagged["need_agree_protocol"] = Json();
    return Json::array({Plan("a30", 1, "30"), Plan("w9", 2, "9"), Plan("a10", 1, "10"),
                        Plan("a20", 1, "20"), flagged});
}

// Signed in (the sign-in left unanswered, so bodies go out RSA and answers come plain).
class VippanelTest : public testing_support::AppScreensFixture {
protected:
    VippanelTest() {
        preferences.Set("Authorization", "Bearer tok123");
        StartOnScreen();
        opened.Subscribe();
    }

    void Open() {
        UIManager::instance->ShowUI("Vippanel", UILAYER::UI_MIDLE);
        Step();
    }
    Vippanel& Shop() { return *Find("Vippanel")->GetComponent<Vippanel>(); }
    bool On(const std::string& path) { return Find(path)->GetComponent<ui::Toggle>()->IsOn(); }

    // The last request sent to `path`, or none.
    std::optional<std::size_t> LastSent(const std::string& path) {
        const std::vector<std::string> paths = SentPaths();
        for (std::size_t i = paths.size(); i-- > 0;)
            if (paths[i] == path) return i;
        return std::nullopt;
    }
    std::size_t SentTo(const std::string& path) {
        const std::vector<std::string> paths = SentPaths();
        return static_cast<std::size_t>(std::count(paths.begin(), paths.end(), path));
    }
    void Reply(std::size_t request, const Json& data, int code = 0) {
        http.Answer(request, 200, json::Serialize(Json{{"code", code}, {"data", data}}));
        Step(2);
    }
    void AnswerProducts(const Json& production) {
        Reply(*LastSent(kProducts), Json{{"production", production}});
    }
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (int i = 0; i < 3; ++i) {
            const std::string toggle = "Vippanel/toggleList[" + std::to_string(i) + "]";
            labels.push_back(Visible(toggle)
                                 ? TextAt(toggle + "/Label") + " " + TextAt(toggle + "/price_1")
                                 : "hidden");
        }
        return labels;
    }

    testing_support::EventRecorder opened{"EVENT_VIPPANEL_OPEN"};
};

TEST_F(VippanelTest, OpeningAsksForThePlansAndTheStatusAndAnnouncesItself) {
    Open();
    ASSERT_TRUE(LastSent(kProducts));
    EXPECT_EQ(SentBody(*LastSent(kProducts)), (Json{{"mall_type", 0}}));
    EXPECT_TRUE(LastSent("/applet/api/v1/trade/query/user_agreement"));
    EXPECT_EQ(opened.seen.size(), 1u);
    // Until the list arrives the stored view's texts stay.
    EXPECT_EQ(TextAt("Vippanel/toggleList[0]/price_2"), "正在获取价格");
    // A refused list changes nothing either.
    Reply(*LastSent(kProducts), Json{{"production", Catalogue()}}, 1002);
    EXPECT_EQ(DataManager::instance->GetData("DATAKEY_SHOPITEM"), std::nullopt);
    EXPECT_EQ(TextAt("Vippanel/toggleList[0]/price_2"), "正在获取价格");
}

TEST_F(VippanelTest, PlansAreCheapestFirstPerChannelAndSwitchingChannelRelabelsThem) {
    Open();
    AnswerProducts(Catalogue());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Ta10 ￥ 10", "Ta20 ￥ 20", "Ta30 ￥ 30"}));
    EXPECT_EQ(TextAt("Vippanel/toggleList[0]/price_2"), "S");
    // The first plan toggle is on in the stored view: the cheapest plan is chosen.
    EXPECT_EQ(Shop().current_selected_productid, "a10");
    Tap("Vippanel/toggleList[2]");
    EXPECT_EQ(Shop().current_selected_productid, "a30");

    Tap("Vippanel/zhifutoggleList[1]");
    EXPECT_EQ(Shop().merchant_type, 2);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Tw5 ￥ 5", "Tw9 ￥ 9", "hidden"}));
    // The chosen toggle has no plan of this channel: the cheapest one takes its place.
    EXPECT_TRUE(On("Vippanel/toggleList[0]"));
    EXPECT_EQ(Shop().current_selected_productid, "w5");
    Tap("Vippanel/toggleList[1]");
    EXPECT_EQ(Shop().current_selected_productid, "w9");

    // A toggle still on shows the other channel's plan at its place.
    Tap("Vippanel/zhifutoggleList[0]");
    EXPECT_EQ(Shop().merchant_type, 1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Ta10 ￥ 10", "Ta20 ￥ 20", "Ta30 ￥ 30"}));
    EXPECT_EQ(Shop().current_selected_productid, "a20");
    EXPECT_FALSE(On("Vippanel/toggleList[2]"));
    // The list is kept in memory only.
    EXPECT_TRUE(DataManager::instance->GetData("DATAKEY_SHOPITEM"));
    EXPECT_FALSE(preferences.Get("DATAKEY_SHOPITEM"));
}

TEST_F(VippanelTest, AReopenedShopShowsTheStoredListUntilItsAnswerReplacesIt) {
    Open();
    AnswerProducts(Catalogue());
    Tap("Vippanel/btn_esc");
    Step();

    Open();
    Tap("Vippanel/zhifutoggleList[1]");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Tw5 ￥ 5", "Tw9 ￥ 9", "hidden"}));
    AnswerProducts(Json::array({Plan("n2", 1, "2"), Plan("n1", 2, "1")}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Tn1 ￥ 1", "hidden", "hidden"}));
    Tap("Vippanel/zhifutoggleList[0]");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Tn2 ￥ 2", "hidden", "hidden"}));
    Tap("Vippanel/btn_esc");
    Step();

    // An answer without a list stores none, and a switch finds no plans to show.
    Open();
    Reply(*LastSent(kProducts), Json::object());
    EXPECT_EQ(DataManager::instance->GetData("DATAKEY_SHOPITEM"), "");
    Tap("Vippanel/zhifutoggleList[1]");
    EXPECT_EQ(Shop().merchant_type, 2);
    EXPECT_EQ(TextAt("Vippanel/toggleList[0]/price_2"), "正在获取价格");
    EXPECT_TRUE(Visible("Vippanel/toggleList[2]"));
}

TEST_F(VippanelTest, ConsentComesFromTheStoredAnswerOrAShownPlanThatCarriesTheFlag) {
    DataManager::instance->SaveData("DATAKEY_AGREEMENT", "1", true, false);
    Open();
    EXPECT_TRUE(On("Vippanel/agreeToggle"));
    UIManager::instance->HideUI("Vippanel", false);
    Step();

    DataManager::instance->SaveData("DATAKEY_AGREEMENT", "0", true, false);
    Open();
    EXPECT_FALSE(On("Vippanel/agreeToggle"));
    AnswerProducts(Catalogue());
    EXPECT_FALSE(On("Vippanel/agreeToggle"));
    Tap("Vippanel/zhifutoggleList[1]");
    EXPECT_TRUE(On("Vippanel/agreeToggle"));
    EXPECT_FALSE(Shop().need_show_agree);
}

TEST_F(VippanelTest, BuyingWithoutConsentShowsTheAgreementAndAgreeingTurnsItOn) {
    Open();
    AnswerProducts(Catalogue());
    Tap("Vippanel/btn_buy");
    Step();
    EXPECT_EQ(SentTo(kOrder), 0u);
    ASSERT_TRUE(Visible("RenewalAgreementpanel"));
    Tap("RenewalAgreementpanel/btn_agree");
    Step(2);
    EXPECT_TRUE(On("Vippanel/agreeToggle"));

    Tap("Vippanel/btn_buy");
    Tap("Vippanel/btn_buy");
    // Each tap is an order of its own.
    ASSERT_EQ(SentTo(kOrder), 2u);
    EXPECT_EQ(json::Serialize(SentBody(*LastSent(kOrder))),
              R"({"merchant_type":1,"product_id":"a10","os_type":1})");
}

TEST_F(VippanelTest, AReplyIsHandedByTheChannelTheOrderWentOutWith) {
    DataManager::instance->SaveData("DATAKEY_AGREEMENT", "1", true, false);
    Open();
    AnswerProducts(Catalogue());
    Tap("Vippanel/btn_buy");
    const std::size_t alipayOrder = *LastSent(kOrder);
    Tap("Vippanel/zhifutoggleList[1]");
    Tap("Vippanel/btn_buy");
    const std::size_t wechatOrder = *LastSent(kOrder);

    // The WeChat Pay order's reply, scenario and all, goes to WeChat Pay.
    Reply(wechatOrder, Json{{"scenarios", "JS"},
                            {"app_id", "wxa"},
                            {"mch_id", "m"},
                            {"nonce", "n"},
                            {"ts", "1"},
                            {"sign_str", "s"},
                            {"order_str", "cHJlcGF5"}});
    ASSERT_EQ(host.CallsOf("wechatPayApp").size(), 1u);
    EXPECT_EQ(host.CallsOf("wechatPayApp")[0].args[0],
              R"({"appId":"wxa","partnerId":"m","prepayId":"prepay","nonceStr":"n",)"
              R"("timeStamp":"1","sign":"s"})");
    // The Alipay order's reply names the shop's plan and channel as they are now.
    Reply(alipayOrder, Json{{"scenarios", "JS"}, {"app_id", "ali"}});
    ASSERT_EQ(host.CallsOf("alipayMiniApp").size(), 1u);
    EXPECT_EQ(host.CallsOf("alipayMiniApp")[0].args[0],
              R"({"url":"https://api.test/applet/api/v1/trade/alipay_js_trade_pay",)"
              R"("app_id":"ali","auth":"tok123","product_id":"w5","merchant_type":2})");
}

TEST_F(VippanelTest, AReplyAfterTheShopClosedHandsNothing) {
    DataManager::instance->SaveData("DATAKEY_AGREEMENT", "1", true, false);
    Open();
    AnswerProducts(Catalogue());
    Tap("Vippanel/btn_buy");
    const std::size_t order = *LastSent(kOrder);
    Tap("Vippanel/btn_esc");
    Step();
    EXPECT_EQ(UIManager::instance->GetScreen("Vippanel"), nullptr);
    Reply(order, Json{{"order_str", "YXBwX2lkPTE="}});
    EXPECT_TRUE(host.CallsOf("alipayV2").empty());
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace zephyl
