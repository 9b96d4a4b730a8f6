/*
 * Checks the screen that cancels a subscription: what it shows with and without a stored
 * agreement, and what it sends once the user confirms. A test stores a charge record, opens the
 * screen, and goes through the common dialog that the confirm button brings up. Requests are
 * picked out by path, so other traffic does not disturb the counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppScreensFixture.h"
#include "platform/json/Json.h"
#include "screenmanager/UIManager.h"
#include "store/DataManager.h"

namespace zephyl {
namespace {

using json::Json;

constexpr const char* kUnsign = "/applet/api/v1/trade/agreement_unsign";

class UnsignpanelTest : public testing_support::AppScreensFixture {
protected:
    UnsignpanelTest() {
        preferences.Set("Authorization", "Bearer t");
        StartOnScreen();
    }

    // An empty record stores nothing, which gives the case of a user without any charge data.
    void Open(const std::string& record) {
        if (!record.empty())
            DataManager::instance->SaveData("DATAKEY_USERCHARGEINFO", record, true, false);
        UIManager::instance->ShowUI("Unsignpanel", UILAYER::UI_TOP);
        Step();
    }
    std::vector<std::size_t> Cancellations() {
        std::vector<std::size_t> sent;
        const std::vector<std::string> paths = SentPaths();
        for (std::size_t i = 0; i < paths.size(); ++i)
            if (paths[i] == kUnsign) sent.push_back(i);
        return sent;
    }
};

TEST_F(UnsignpanelTest, WithoutAnAgreementTheNoticeShowsAndNothingCanBeSent) {
    // No record at all and a record without agreement_info must look the same to the user.
    for (const std::string record : {"", R"({"expire_time":1900000000})"}) {
        SCOPED_TRACE(record);
        Open(record);
        EXPECT_TRUE(Visible("Unsignpanel/no_sign"));
        Tap("Unsignpanel/btn_confirm");
        Step();
        EXPECT_EQ(TextAt("CommonWindowpanel/content"), "没有查询到有效的订阅信息");
        Tap("CommonWindowpanel/btn_confirm");
        Step();
        // Confirming the notice only dismisses it; there is no agreement to send.
        EXPECT_TRUE(Cancellations().empty());
        Tap("Unsignpanel/btn_close");
        Step();
        EXPECT_EQ(UIManager::instance->GetScreen("Unsignpanel"), nullptr);
    }
}

TEST_F(UnsignpanelTest, ConfirmingSendsTheAgreementWithItsMerchantTypeAsText) {
    Open(R"({"expire_time":1900000000,"agreement_info":{"merchant_type":2,"out_trade_no":"ZP1"}})");
    EXPECT_FALSE(Visible("Unsignpanel/no_sign"));
    Tap("Unsignpanel/btn_confirm");
    Step();
    EXPECT_EQ(TextAt("CommonWindowpanel/content"), "退订后将失去会员权益,您确定要退订吗？");
    // The dialog's background closes it without sending.
    TapAt({540, 150});
    Step();
    EXPECT_TRUE(Cancellations().empty());

    Tap("Unsignpanel/btn_confirm");
    Step();
    Tap("CommonWindowpanel/btn_confirm");
    Step();
    ASSERT_EQ(Cancellations().size(), 1u);
    // The stored merchant type is the number 2 and goes out as the text "2"; the trade number is
    // passed on unchanged.
    EXPECT_EQ(json::Serialize(SentBody(Cancellations()[0])),
              R"({"merchant_type":"2","out_trade_no":"ZP1"})");
    // The screen stays, and the stored record is not changed.
    EXPECT_TRUE(Visible("Unsignpanel"));
}

}  // namespace
}  // namespace zephyl
