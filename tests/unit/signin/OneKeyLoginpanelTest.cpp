#include <gtest/gtest.h>

#include <string>

#include "SigninFixture.h"
#include "store/DataManager.h"

namespace zephyl {
namespace {

constexpr const char* kNoSim = "没有获取到有效SIM卡信息,请使用其它手机号码登录";

// Signed in by device as a user who answered the questionnaire (so the home page asks nothing),
// the home page underneath; the one-key screen opened by a test.
class OneKeyLoginpanelTest : public testing_support::SigninFixture {
protected:
    OneKeyLoginpanelTest() {
        preferences.Set("DATAKEY_USERINFO", R"({"myself":{"gender":1}})");
        SignedInStart();
        DataManager::instance->has_login = true;
        Open("Mainpanel", UILAYER::UI_DEFUALT);
    }
    void OpenWithNumber(const char* number) {
        if (number) DataManager::instance->SaveData("DATAKEY_PHONENUMBER", number, false, false);
        Open("OneKeyLoginpanel", UILAYER::UI_TOP);
    }
};

TEST_F(OneKeyLoginpanelTest, TheNumberLineShowsTheStoredNumberOrNothing) {
    OpenWithNumber(nullptr);
    EXPECT_EQ(TextAt("OneKeyLoginpanel/phoneNumText"), "");
    UIManager::instance->HideUI("OneKeyLoginpanel", false);
    OpenWithNumber("13800138000");
    EXPECT_EQ(TextAt("OneKeyLoginpanel/phoneNumText"), "13800138000");
}

TEST_F(OneKeyLoginpanelTest, WithTheBoxUntickedLoginOpensThePrivacyPolicyOnly) {
    OpenWithNumber("13800138000");
    Tap("OneKeyLoginpanel/btn_login");
    EXPECT_EQ(ScreensIn("NOTICE"), Names({"Privacypanel"}));
    EXPECT_EQ(HostCalls("openLoginAuth"), 0u);
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({"OneKeyLoginpanel"}));
}

TEST_F(OneKeyLoginpanelTest, WithANumberEveryLoginTapAsksTheCarrier) {
    OpenWithNumber("");  // an empty number counts as known
    Tap("OneKeyLoginpanel/xieyi_toggle");
    Tap("OneKeyLoginpanel/btn_login");
    Tap("OneKeyLoginpanel/btn_login");
    EXPECT_EQ(HostCalls("openLoginAuth"), 2u);
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({"OneKeyLoginpanel"}));
    EXPECT_EQ(ScreensIn("TIPS"), Names({}));
}

TEST_F(OneKeyLoginpanelTest, WithoutANumberTheDialogLeadsToThePhoneLogin) {
    OpenWithNumber(nullptr);
    Tap("OneKeyLoginpanel/xieyi_toggle");
    Tap("OneKeyLoginpanel/btn_login");
    EXPECT_EQ(TextAt("CommonWindowpanel/content"), kNoSim);
    EXPECT_FALSE(Visible("CommonWindowpanel/btn_quit"));
    Tap("CommonWindowpanel/btn_confirm");
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({"PhoneLoginpanel"}));
    EXPECT_EQ(ScreensIn("TIPS"), Names({}));
    EXPECT_EQ(HostCalls("openLoginAuth"), 0u);
}

TEST_F(OneKeyLoginpanelTest, TheDialogsBackgroundJustClosesIt) {
    OpenWithNumber(nullptr);
    Tap("OneKeyLoginpanel/xieyi_toggle");
    Tap("OneKeyLoginpanel/btn_login");
    TapAt({540, 150});
    EXPECT_EQ(ScreensIn("TIPS"), Names({}));
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({"OneKeyLoginpanel"}));
}

TEST_F(OneKeyLoginpanelTest, TheOtherButtonsOpenTheirScreens) {
    struct Case {
        const char* button;
        Names top;
        Names notice;
    };
    for (const Case& c :
         {Case{"btn_policy", {"OneKeyLoginpanel"}, {"ServiceAgreementpanel"}},
          Case{"btn_privacy", {"OneKeyLoginpanel"}, {"Privacypanel"}},
          Case{"btn_otherphone", {"PhoneLoginpanel"}, {}}, Case{"btn_close", {}, {}}}) {
        OpenWithNumber("13800138000");
        Tap(std::string("OneKeyLoginpanel/") + c.button);
        EXPECT_EQ(ScreensIn("UI_TOP"), c.top) << c.button;
        EXPECT_EQ(ScreensIn("NOTICE"), c.notice) << c.button;
        for (UILAYER layer : {UILAYER::UI_TOP, UILAYER::NOTICE})
            UIManager::instance->HideLayer(layer);
        Step();
    }
    EXPECT_EQ(ScreensIn("UI_DEFUALT"), Names({"Mainpanel"}));
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace zephyl
