#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SigninFixture.h"
#include "platform/engine/Element.h"
#include "platform/json/Json.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Transforms.h"
#include "platform/ui/UiSystem.h"
#include "store/DataManager.h"

namespace zephyl {
namespace {

constexpr const char* kCaptcha = "/account/api/v1/acc/captcha/obtain";
constexpr const char* kPhoneSignIn = "/account/api/v1/acc/login/mobilephone";

// Signed in by device (its request is the first one sent); the phone login screen open with the
// agreement box ticked.
class PhoneLoginpanelTest : public testing_support::SigninFixture {
protected:
    PhoneLoginpanelTest() {
        SignedInStart();
        DataManager::instance->has_login = true;
        OpenScreen();
    }
    void OpenScreen() {
        Open("PhoneLoginpanel", UILAYER::UI_TOP);
        Tap("PhoneLoginpanel/xieyi_toggle");
    }
    void Reopen() {
        UIManager::instance->HideUI("PhoneLoginpanel", false);
        Step();
        OpenScreen();
    }
    bool OnCodePage() {
        return Visible("PhoneLoginpanel/inputOTP_obj") && !Visible("PhoneLoginpanel/getOTP_obj");
    }
    void RequestCodeFor(const std::string& number) {
        Type("PhoneLoginpanel/phoneNumberInput", number);
        Tap("PhoneLoginpanel/btn_getcode");
    }
    std::size_t Sent(const std::string& path) {
        const Names paths = SentPaths();
        return static_cast<std::size_t>(std::count(paths.begin(), paths.end(), path));
    }
    std::string CountDown() { return TextAt("PhoneLoginpanel/countDownLable"); }
};

TEST_F(PhoneLoginpanelTest, ANumberOfOtherThanElevenCharactersRequestsNothing) {
    for (const char* number : {"1380013800", "138001380001"}) {
        // The field takes eleven characters at most; a longer text can only come from code.
        Find("PhoneLoginpanel/phoneNumberInput")->GetComponent<ui::InputField>()->SetText(number);
        Tap("PhoneLoginpanel/btn_getcode");
        EXPECT_FALSE(OnCodePage()) << number;
    }
    EXPECT_EQ(Sent(kCaptcha), 0u);
}

TEST_F(PhoneLoginpanelTest, ACodeRequestShowsTheCodePageAndCountsDownSixtySeconds) {
    RequestCodeFor("13800138000");
    ASSERT_EQ(Sent(kCaptcha), 1u);
    EXPECT_EQ(SentBody(1), json::Json::parse(R"({"mobile_phone_number":"13800138000",
        "service_channel":"创蓝短信","channel_id":"InternalAudit","type":"login"})"));
    EXPECT_TRUE(OnCodePage());
    EXPECT_EQ(TextAt("PhoneLoginpanel/inputotp_phonenumber"), "13800138000");
    EXPECT_EQ(CountDown(), "重新获取 <color=#646AFE>60 S</color>");

    // The tap took two frames; 60 seconds are 3600 frames in all.
    bool showedZero = false;
    for (int frame = 2; frame < 3599; ++frame) {
        Step();
        showedZero |= CountDown().find(">0 S") != std::string::npos;
    }
    EXPECT_EQ(CountDown(), "重新获取 <color=#646AFE>1 S</color>");
    // Within a frame of the 60 seconds: the time left is counted in 32-bit floats.
    Step(3);
    EXPECT_EQ(CountDown(), "");
    EXPECT_FALSE(showedZero);
}

TEST_F(PhoneLoginpanelTest, DuringTheCountDownTheNumberPageLeadsBackToTheCodePageSendingNothing) {
    RequestCodeFor("13800138000");
    Step(60);
    Tap("PhoneLoginpanel/btn_close");
    EXPECT_FALSE(OnCodePage());
    EXPECT_EQ(TextAt("PhoneLoginpanel/phoneNumberInput"), "13800138000");
    Tap("PhoneLoginpanel/btn_getcode");
    EXPECT_TRUE(OnCodePage());
    EXPECT_EQ(Sent(kCaptcha), 1u);
    // The count-down went on while the number page was shown.
    EXPECT_EQ(CountDown(), "重新获取 <color=#646AFE>59 S</color>");
    // Another number cannot ask until the count-down is over.
    Tap("PhoneLoginpanel/btn_close");
    Find("PhoneLoginpanel/phoneNumberInput")
        ->GetComponent<ui::InputField>()
        ->SetText("13900139000");
    Tap("PhoneLoginpanel/btn_getcode");
    EXPECT_FALSE(OnCodePage());
    EXPECT_EQ(Sent(kCaptcha), 1u);

    Step(60 * 59);
    Tap("PhoneLoginpanel/btn_getcode");
    EXPECT_TRUE(OnCodePage());
    EXPECT_EQ(Sent(kCaptcha), 2u);
}

TEST_F(PhoneLoginpanelTest, AScreenOpenedAgainMayRequestAtOnce) {
    RequestCodeFor("13800138000");
    Reopen();
    EXPECT_FALSE(OnCodePage());
    EXPECT_EQ(CountDown(), "");
    RequestCodeFor("13800138000");
    EXPECT_TRUE(OnCodePage());
    EXPECT_EQ(Sent(kCaptcha), 2u);
}

TEST_F(PhoneLoginpanelTest, EachPageFocusesItsInputAndTheDigitBoxesTakeTheFocusByTap) {
    const auto focused = [this](const char* input) {
        return Find(std::string("PhoneLoginpanel/") + input)
            ->GetComponent<ui::InputField>()
            ->IsFocused();
    };
    // Opened afresh, without the tap on the agreement box of the fixture's opening.
    UIManager::instance->HideUI("PhoneLoginpanel", false);
    Step();
    Open("PhoneLoginpanel", UILAYER::UI_TOP);
    EXPECT_TRUE(focused("phoneNumberInput"));
    Tap("PhoneLoginpanel/xieyi_toggle");
    RequestCodeFor("13800138000");
    ASSERT_TRUE(OnCodePage());
    EXPECT_TRUE(focused("otpNumberInput"));
    // Typed at once, with no tap first.
    ui::UiSystem::Of(Engine()).Input().EnterText("5");
    Step();
    EXPECT_EQ(TextAt("PhoneLoginpanel/inputedOtpList[0]"), "5");

    Tap("PhoneLoginpanel/btn_otplogin");  // a press elsewhere ends the editing
    EXPECT_FALSE(focused("otpNumberInput"));
    const engine::Rect box = ui::WorldBounds(*Find("PhoneLoginpanel/inputOTP_obj/digits/box2"));
    TapAt({box.x + box.width / 2, box.y + box.height / 2});
    EXPECT_TRUE(focused("otpNumberInput"));

    Tap("PhoneLoginpanel/btn_close");  // back to the number page
    EXPECT_TRUE(focused("phoneNumberInput"));
}

TEST_F(PhoneLoginpanelTest, TheDigitBoxesFollowTheCode) {
    RequestCodeFor("13800138000");
    const auto boxes = [this] {
        Names digits;
        for (int i = 0; i < 4; ++i)
            digits.push_back(TextAt("PhoneLoginpanel/inputedOtpList[" + std::to_string(i) + "]"));
        return digits;
    };
    Type("PhoneLoginpanel/otpNumberInput", "12");
    EXPECT_EQ(boxes(), Names({"1", "2", "", ""}));
    Type("PhoneLoginpanel/otpNumberInput", "34");
    EXPECT_EQ(boxes(), Names({"1", "2", "3", "4"}));
    Find("PhoneLoginpanel/otpNumberInput")->GetComponent<ui::InputField>()->DeleteBackward();
    EXPECT_EQ(boxes(), Names({"1", "2", "3", ""}));
    // Nothing goes out by itself when the boxes are full.
    EXPECT_EQ(Sent(kPhoneSignIn), 0u);
}

TEST_F(PhoneLoginpanelTest, FourCharactersOfCodeSendTheSignInThreeDoNot) {
    RequestCodeFor("13800138000");
    Type("PhoneLoginpanel/otpNumberInput", "123");
    Tap("PhoneLoginpanel/btn_otplogin");
    EXPECT_EQ(Sent(kPhoneSignIn), 0u);
    Type("PhoneLoginpanel/otpNumberInput", "4");
    Tap("PhoneLoginpanel/btn_otplogin");
    ASSERT_EQ(Sent(kPhoneSignIn), 1u);
    const json::Json body = SentBody(2);
    EXPECT_EQ(body["phone_number"], "13800138000");
    EXPECT_EQ(body["captcha"], "1234");
    EXPECT_EQ(body["service_channel"], "创蓝短信");
    EXPECT_TRUE(body.contains("device_info"));
    // The screen waits for the sign-in flow.
    EXPECT_TRUE(OnCodePage());
}

TEST_F(PhoneLoginpanelTest, WithTheBoxUntickedEveryRequestOpensThePrivacyPolicyInstead) {
    RequestCodeFor("13800138000");
    Type("PhoneLoginpanel/otpNumberInput", "1234");
    Tap("PhoneLoginpanel/xieyi_toggle");
    const auto sendsToThePolicy = [this](const std::string& button) {
        Tap("PhoneLoginpanel/" + button);
        EXPECT_EQ(ScreensIn("NOTICE"), Names({"Privacypanel"})) << button;
        UIManager::instance->HideUI("Privacypanel", false);
        Step();
    };
    sendsToThePolicy("btn_otplogin");
    Tap("PhoneLoginpanel/btn_close");
    sendsToThePolicy("btn_getcode");
    sendsToThePolicy("btn_onekeyLogin");
    EXPECT_EQ(Sent(kPhoneSignIn), 0u);
    EXPECT_EQ(Sent(kCaptcha), 1u);
    EXPECT_EQ(HostCalls("openLoginAuth"), 0u);
}

TEST_F(PhoneLoginpanelTest, CloseOnTheNumberPageGoesBackToTheOneKeyScreen) {
    Tap("PhoneLoginpanel/btn_close");
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({"OneKeyLoginpanel"}));
}

TEST_F(PhoneLoginpanelTest, OneKeyLoginWithoutANumberBringsThisScreenBackToTheFront) {
    Open("OneKeyLoginpanel", UILAYER::UI_TOP);
    Open("PhoneLoginpanel", UILAYER::UI_TOP);
    engine::Element* screen = UIManager::instance->GetScreen("PhoneLoginpanel");
    Type("PhoneLoginpanel/phoneNumberInput", "138");
    Tap("PhoneLoginpanel/btn_onekeyLogin");
    Tap("CommonWindowpanel/btn_confirm");
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({"PhoneLoginpanel"}));
    EXPECT_EQ(UIManager::instance->GetScreen("PhoneLoginpanel"), screen);
    EXPECT_EQ(TextAt("PhoneLoginpanel/phoneNumberInput"), "138");
}

TEST_F(PhoneLoginpanelTest, OneKeyLoginWithANumberAsksTheCarrier) {
    DataManager::instance->SaveData("DATAKEY_PHONENUMBER", "13800138000", false, false);
    Tap("PhoneLoginpanel/btn_onekeyLogin");
    EXPECT_EQ(HostCalls("openLoginAuth"), 1u);
    EXPECT_EQ(ScreensIn("TIPS"), Names({}));
}

}  // namespace
}  // namespace zephyl
