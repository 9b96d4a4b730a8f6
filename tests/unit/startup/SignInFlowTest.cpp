#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "SpineFixture.h"
#include "core/EventIds.h"
#include "core/HttpReceiveEventArgs.h"
#include "core/Utils.h"
#include "net/HttpManager.h"
#include "platform/engine/Element.h"
#include "platform/json/Json.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "screenmanager/UIManager.h"
#include "startup/Main.h"
#include "store/DataManager.h"

namespace zephyl {
namespace {

using testing_support::EventRecorder;
using testing_support::SpineFixture;
using Names = std::vector<std::string>;

constexpr const char* kBase = "https://api.test";

// A first start (the privacy screen open, nothing sent), with the events of the flow recorded.
// Answers are plain JSON: no AES key is handed out, so the pipeline hands them on as they are.
class SignInFlowTest : public SpineFixture {
protected:
    SignInFlowTest() {
        StartApp();
        Step();
        for (EventRecorder* recorder : {&userInfoUpdates, &chargeUpdates}) recorder->Subscribe();
    }

    Main& EntryComponent() {
        return *Engine().Scene().FindPath("Startup/Main")->GetComponent<Main>();
    }
    DataManager& Store() { return *DataManager::instance; }

    // Sends a request as its screen would and answers it with `answer`.
    void Exchange(const std::string& path, const std::string& answer,
                  const json::Json& body = json::Json::object()) {
        HttpManager::instance->HttpPostJson(kBase + path, body, true);
        http.Answer(http.Requests().size() - 1, 200, answer);
        Step();
    }
    // Answers the request the app sent last.
    void AnswerLast(const std::string& answer) {
        http.Answer(http.Requests().size() - 1, 200, answer);
        Step();
    }
    void HostCallback(const std::string& callback, const std::string& text) {
        Engine().PostMessage("NativeBridgeManager", callback, text);
        Step();
    }
    void Open(const std::string& screen, UILAYER layer) {
        UIManager::instance->ShowUI(screen, layer);
        Step();
    }

    // Stops the wall clock at an instant long past and answers it as the app reads it: "now"
    // stays put while an answer is handled, and an app reading the system's clock instead would
    // find every expiry time over.
    std::int64_t StopTheClock(std::chrono::sys_days day = std::chrono::sys_days{
                                  std::chrono::year{2024} / 3 / 1}) {
        using namespace std::chrono;
        Engine().Services().SetWallTime(day + 9h);
        return Utils::Time2Stamp(Utils::Now(Engine().Services()));
    }

    // The keys the app mirrored to the host, in order.
    Names MirroredKeys() {
        Names keys;
        for (const auto& call : host.CallsOf("saveData"))
            keys.push_back(json::TextOf(json::Parse(call.args.at(0))->at("key")));
        return keys;
    }

    EventRecorder userInfoUpdates{std::string(EventId::EVENT_USERINFOUPDATE)};
    EventRecorder chargeUpdates{std::string(EventId::EVENT_USERCHARGEINFOUPDATE)};
};

TEST_F(SignInFlowTest, ADeviceSignInWithANumberStoresItAndOpensTheHomePage) {
    Open("ServiceAgreementpanel", UILAYER::NOTICE);
    host.calls.clear();
    const std::string record = R"({"account_id":7,"phone_number":"13800138000"})";
    Exchange("/account/api/v1/acc/login/device", R"({"code":0,"data":)" + record + "}");

    EXPECT_TRUE(Store().has_login);
    EXPECT_EQ(preferences.Get("DATAKEY_USERINFO"), record);
    EXPECT_EQ(preferences.Get("DATAKEY_PHONENUMBER"), "13800138000");
    EXPECT_EQ(MirroredKeys(), Names({"DATAKEY_PHONENUMBER"}));
    EXPECT_EQ(ScreensIn("UI_DEFUALT"), Names({"Mainpanel"}));
    EXPECT_EQ(ScreensIn("UI_OPERATE"), Names({"Bottompanel"}));
    EXPECT_EQ(ScreensIn("NOTICE"), Names({"Privacypanel"}));
    EXPECT_TRUE(host.CallsOf("getPhoneInfo").empty());
    EXPECT_EQ(userInfoUpdates.seen.size(), 1u);
}

TEST_F(SignInFlowTest, ADeviceSignInWithoutANumberAsksTheHostAndOpensTheHomePageUnderneath) {
    Exchange("/account/api/v1/acc/login/device", R"({"code":0,"data":{"account_id":7}})");

    EXPECT_EQ(host.CallsOf("getPhoneInfo").size(), 1u);
    EXPECT_EQ(ScreensIn("UI_DEFUALT"), Names({"Mainpanel"}));
    EXPECT_EQ(ScreensIn("UI_OPERATE"), Names({"Bottompanel"}));
    // On the phone the one-key screen waits for the host's answer.
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({}));
    EXPECT_EQ(ScreensIn("NOTICE"), Names({"Privacypanel"}));
    EXPECT_EQ(Store().GetData("DATAKEY_PHONENUMBER"), std::nullopt);
    EXPECT_EQ(userInfoUpdates.seen.size(), 1u);
}

TEST_F(SignInFlowTest, InTheEditorTheOneKeyScreenOpensAtOnce) {
    Engine().Services().SetPlatform(engine::RuntimePlatform::WindowsEditor);
    Exchange("/account/api/v1/acc/login/device",
             R"({"code":0,"data":{"strategy":{"is_need_one_click_login":false}}})");

    EXPECT_EQ(ScreensIn("UI_TOP"), Names({"OneKeyLoginpanel"}));
    EXPECT_EQ(ScreensIn("NOTICE"), Names({}));
    EXPECT_EQ(host.CallsOf("getPhoneInfo").size(), 1u);
}

TEST_F(SignInFlowTest, SignInAnswersWithAFailureCodeChangeNothing) {
    for (const char* path :
         {"/account/api/v1/acc/login/device", "/account/api/v1/acc/login/oneclick",
          "/account/api/v1/acc/login/mobilephone"}) {
        SCOPED_TRACE(path);
        Exchange(path, R"({"code":1003,"data":{"phone_number":"13800138000"}})",
                 json::Json{{"phone_number", "13900139000"}});
        EXPECT_EQ(Store().GetData("DATAKEY_USERINFO"), std::nullopt);
        EXPECT_EQ(Store().GetData("DATAKEY_PHONENUMBER"), std::nullopt);
        EXPECT_FALSE(Store().has_login);
        EXPECT_EQ(ScreensIn("UI_DEFUALT"), Names({}));
        EXPECT_EQ(ScreensIn("NOTICE"), Names({"Privacypanel"}));
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SignInFlowTest, AnUnreadableSignInAnswerFailsTheHandler) {
    Exchange("/account/api/v1/acc/login/device", "<html>bad gateway</html>");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("server answer is not JSON"), std::string::npos);
    EXPECT_FALSE(Store().has_login);
}

TEST_F(SignInFlowTest, AFailedDeviceExchangeReportedWithAnErrorCodeReopensTheConsentScreen) {
    UIManager::instance->HideUI("Privacypanel", false);
    Step();
    HttpReceiveEventArgs args;
    args.webData = std::make_shared<WebData>();
    args.webData->url = std::string(kBase) + "/account/api/v1/acc/login/device";
    args.webData->errCode = "timeout";
    GameEventManager::instance->DispatchEvent(EventId::HTTPEVENT_RECEIVE, nullptr, &args);
    EXPECT_EQ(ScreensIn("NOTICE"), Names({"Privacypanel"}));
    EXPECT_FALSE(Store().has_login);
}

TEST_F(SignInFlowTest, TheOaidCallbackStoresTheIdAndSendsTheDeviceSignIn) {
    Open("ServiceAgreementpanel", UILAYER::NOTICE);
    HostCallback("OnGetOaidCallBack", R"({"code":0,"result":"oaid-1234"})");

    EXPECT_EQ(preferences.Get("DATAKEY_OAID"), "oaid-1234");
    EXPECT_EQ(ScreensIn("NOTICE"), Names({"Privacypanel"}));
    ASSERT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(http.Last().url, std::string(kBase) + "/account/api/v1/acc/login/device");
    EXPECT_EQ(MirroredKeys(), Names({"DATAKEY_CreateChatUrl"}));
}

TEST_F(SignInFlowTest, AnOaidCallbackThatFailsOrCannotBeReadSendsNothing) {
    for (const char* text : {R"({"code":-1,"result":""})", R"({"result":"oaid"})", "not json"})
        HostCallback("OnGetOaidCallBack", text);
    EXPECT_TRUE(http.Requests().empty());
    EXPECT_EQ(Store().GetData("DATAKEY_OAID"), std::nullopt);
    EXPECT_EQ(ScreensIn("NOTICE"), Names({"Privacypanel"}));
    EXPECT_EQ(Errors().size(), 1u);  // only the text that is not JSON fails the handler
}

TEST_F(SignInFlowTest, ThePhoneInformationIsKeptInMemoryOnlyAndBringsTheOneKeyScreen) {
    HostCallback("OnGetPhoneInfoCallBack", R"({"code":0,"result":"{\"number\":\"13800138000\"}"})");

    EXPECT_EQ(Store().GetData("DATAKEY_PHONENUMBER"), "13800138000");
    EXPECT_EQ(preferences.Get("DATAKEY_PHONENUMBER"), std::nullopt);
    EXPECT_EQ(MirroredKeys(), Names({"DATAKEY_CreateChatUrl"}));
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({"OneKeyLoginpanel"}));
    EXPECT_EQ(ScreensIn("NOTICE"), Names({}));
}

TEST_F(SignInFlowTest, APhoneInformationFailureStillBringsTheOneKeyScreenWithoutANumber) {
    HostCallback("OnGetPhoneInfoCallBack", R"({"code":1022,"result":"no SIM"})");
    EXPECT_EQ(Store().GetData("DATAKEY_PHONENUMBER"), std::nullopt);
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({"OneKeyLoginpanel"}));
    EXPECT_EQ(ScreensIn("NOTICE"), Names({}));
}

TEST_F(SignInFlowTest, AnUnreadablePhoneInformationOpensNothing) {
    HostCallback("OnGetPhoneInfoCallBack", R"({"code":0,"result":"{number"})");
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({}));
    EXPECT_EQ(ScreensIn("NOTICE"), Names({"Privacypanel"}));
}

TEST_F(SignInFlowTest, TheCarrierTokenGoesOutInTheOneKeySignIn) {
    HostCallback("OnOpenLoginAuthCallBack", R"({"code":1011,"result":"cancelled"})");
    EXPECT_TRUE(http.Requests().empty());

    HostCallback("OnOpenLoginAuthCallBack",
                 R"({"code":0,"result":"{\"token\":\"zephyl-dev-carrier:13800138000\"}"})");
    ASSERT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(http.Last().url, std::string(kBase) + "/account/api/v1/acc/login/oneclick");
    EXPECT_EQ(testing_support::HeaderOf(http.Last(), "X-Hlmci"), "1");
}

// The one-key body is one RSA block of at most 501 bytes, so a long carrier token cannot go out:
// nothing is sent, the engine log says why without the token, and the one-key screen stays.
TEST_F(SignInFlowTest, ACarrierTokenTooLongForOneRsaBlockSendsNothing) {
    const std::string token(400, 'T');
    HostCallback("OnOpenLoginAuthCallBack",
                 R"({"code":0,"result":"{\"token\":\")" + token + R"(\"}"})");
    EXPECT_TRUE(http.Requests().empty());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("RSA encryption failed"), std::string::npos) << Errors()[0];
    EXPECT_EQ(Errors()[0].find("TTTT"), std::string::npos) << Errors()[0];
}

TEST_F(SignInFlowTest, AOneKeySignInStoresTheRecordAndNumberAndClosesBothLoginScreens) {
    Exchange("/account/api/v1/acc/login/device", R"({"code":0,"data":{"account_id":7}})");
    Open("OneKeyLoginpanel", UILAYER::UI_TOP);
    Open("PhoneLoginpanel", UILAYER::UI_TOP);
    engine::Element* home = UIManager::instance->GetScreen("Mainpanel");
    userInfoUpdates.seen.clear();

    const std::string record = R"({"account_id":7,"phone_number":"13800138000"})";
    Exchange("/account/api/v1/acc/login/oneclick", R"({"code":0,"data":)" + record + "}");

    EXPECT_EQ(preferences.Get("DATAKEY_USERINFO"), record);
    EXPECT_EQ(preferences.Get("DATAKEY_PHONENUMBER"), "13800138000");
    EXPECT_EQ(MirroredKeys().back(), "DATAKEY_PHONENUMBER");
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({}));
    // The home page is the same instance, told about the new record.
    EXPECT_EQ(UIManager::instance->GetScreen("Mainpanel"), home);
    EXPECT_EQ(userInfoUpdates.seen.size(), 1u);
}

TEST_F(SignInFlowTest, APhoneSignInKeepsTheNumberThatWasSent) {
    Open("PhoneLoginpanel", UILAYER::UI_TOP);
    Exchange("/account/api/v1/acc/login/mobilephone",
             R"({"code":0,"data":{"phone_number":"13999999999"}})",
             json::Json{{"phone_number", "13800138000"}, {"captcha", "1234"}});

    EXPECT_EQ(preferences.Get("DATAKEY_PHONENUMBER"), "13800138000");
    EXPECT_EQ(MirroredKeys().back(), "DATAKEY_PHONENUMBER");
    EXPECT_EQ(preferences.Get("DATAKEY_USERINFO"), R"({"phone_number":"13999999999"})");
    EXPECT_EQ(ScreensIn("UI_DEFUALT"), Names({"Mainpanel"}));
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({}));
    EXPECT_FALSE(Store().has_login);
}

TEST_F(SignInFlowTest, AnyProfileUpdateAnswerClosesTheQuestionnaire) {
    for (const char* answer : {R"({"code":0,"data":{}})", R"({"code":1002})", "not json"}) {
        Open("Characteristicpanel", UILAYER::UI_TOP);
        Exchange("/account/api/v1/user/update", answer);
        EXPECT_EQ(ScreensIn("UI_TOP"), Names({})) << answer;
    }
}

std::string Membership(std::int64_t expireTime) {
    return R"({"code":0,"data":{"expire_time":)" + std::to_string(expireTime) + "}}";
}

// Times past 2038 do not fit 32 bits: cut to them, a lifetime membership would read as long over
// and a clock after 2038 as long before 1970.
TEST_F(SignInFlowTest, ExpiryTimesAfter2038CompareWholeWithAClockBeforeOrAfterThen) {
    using namespace std::chrono;
    struct Case {
        const char* what;
        sys_days today;
        std::string answer;
        bool member;
    };
    const Case cases[] = {
        {"a lifetime membership, ending 2100-01-01", sys_days{2024y / March / 1},
         Membership(4102444800), true},
        {"a membership ending in 2041, read in 2040", sys_days{2040y / June / 1},
         Membership(2240611200), true},
        {"a membership ended in 2039, read in 2040", sys_days{2040y / June / 1},
         Membership(2177452800), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EntryComponent().has_showVip = false;
        StopTheClock(c.today);
        Exchange("/applet/api/v1/trade/query/user_agreement", c.answer);
        EXPECT_EQ(ScreensIn("UI_MIDLE"), c.member ? Names({}) : Names({"Vippanel"}));
        UIManager::instance->HideUI("Vippanel", false);
        Step();
    }
}

TEST_F(SignInFlowTest, AMembershipEndingOneSecondFromNowIsActive) {
    const std::string answer = Membership(StopTheClock() + 1);
    Exchange("/applet/api/v1/trade/query/user_agreement", answer);
    EXPECT_EQ(ScreensIn("UI_MIDLE"), Names({}));
    EXPECT_EQ(chargeUpdates.seen.size(), 1u);
    EXPECT_EQ(preferences.Get("DATAKEY_USERCHARGEINFO"),
              json::Serialize(json::Parse(answer)->at("data")));
}

TEST_F(SignInFlowTest, AMembershipEndingNowOpensTheShopOnce) {
    Exchange("/applet/api/v1/trade/query/user_agreement", Membership(StopTheClock()));
    EXPECT_EQ(ScreensIn("UI_MIDLE"), Names({"Vippanel"}));
    EXPECT_TRUE(EntryComponent().has_showVip);
    EXPECT_EQ(chargeUpdates.seen.size(), 1u);
    EXPECT_TRUE(preferences.Get("DATAKEY_USERCHARGEINFO"));
}

TEST_F(SignInFlowTest, TheShopOpensByItselfOncePerForegroundPeriod) {
    const char* noMembership = R"({"code":0,"data":{}})";
    Exchange("/applet/api/v1/trade/query/user_agreement", noMembership);
    UIManager::instance->HideUI("Vippanel", false);
    Step();
    Exchange("/applet/api/v1/trade/query/user_agreement", R"({"code":1002})");
    EXPECT_EQ(ScreensIn("UI_MIDLE"), Names({}));
    EXPECT_EQ(chargeUpdates.seen.size(), 2u);
    EXPECT_EQ(preferences.Get("DATAKEY_USERCHARGEINFO"), std::nullopt);

    Engine().SetApplicationPaused(true);
    Engine().SetApplicationPaused(false);
    Exchange("/applet/api/v1/trade/query/user_agreement", noMembership);
    EXPECT_EQ(ScreensIn("UI_MIDLE"), Names({"Vippanel"}));
}

TEST_F(SignInFlowTest, TheKeyboardCheckAsksBothQuestionsAndOpensActivationUnlessBothAreYes) {
    struct Case {
        std::optional<std::string> enabled, selected;
        bool opens;
    };
    for (const Case& c : {Case{"1", "1", false}, Case{"1", "0", true},
                          Case{std::nullopt, "1", true}, Case{"true", "1", true}}) {
        host.calls.clear();
        host.answers.clear();
        if (c.enabled) host.answers["isKeyboardEnabled"] = *c.enabled;
        if (c.selected) host.answers["isKeyboardSelected"] = *c.selected;
        Engine().PostMessage("Main", "CheckKeyboard", "");
        Step();
        EXPECT_EQ(host.CallsOf("isKeyboardEnabled").size(), 1u);
        EXPECT_EQ(host.CallsOf("isKeyboardSelected").size(), 1u);
        EXPECT_EQ(ScreensIn("NOTICE"),
                  c.opens ? Names({"Privacypanel", "OpenKeyBoardpanel"}) : Names({"Privacypanel"}));
        UIManager::instance->HideUI("OpenKeyBoardpanel", false);
        Step();
    }
}

// Preferences that keep a journal of the calls that reach them.
class JournalingPreferences final : public prefs::Preferences {
public:
    std::optional<std::string> Get(std::string_view key) const override { return inner_.Get(key); }
    void Set(std::string_view key, std::string_view value) override {
        journal.push_back(std::string(key));
        inner_.Set(key, value);
    }
    void BeginBatch() override { journal.emplace_back("("); }
    void EndBatch() override { journal.emplace_back(")"); }

    // The writes of the outermost batch that holds a write of `key`; empty when none does.
    Names BatchWith(std::string_view key) const {
        Names batch;
        int depth = 0;
        bool found = false;
        for (const std::string& entry : journal) {
            if (entry == "(") {
                if (depth++ == 0) batch.clear();
            } else if (entry == ")") {
                if (--depth == 0 && found) return batch;
            } else if (depth > 0) {
                batch.push_back(entry);
                found = found || entry == key;
            }
        }
        return {};
    }

    Names journal;

private:
    prefs::MemoryPreferences inner_;
};

class SignInStorageTest : public SpineFixture {
protected:
    SignInStorageTest() {
        services.preferences = &journaling;
        StartApp();
        Step();
    }

    JournalingPreferences journaling;
};

// A process killed between the two writes must not keep the credential of one sign-in beside the
// user record of another.
TEST_F(SignInStorageTest, ASignInsCredentialAndUserRecordAreKeptInOneBatch) {
    for (const char* path :
         {"/account/api/v1/acc/login/device", "/account/api/v1/acc/login/oneclick",
          "/account/api/v1/acc/login/mobilephone"}) {
        SCOPED_TRACE(path);
        journaling.journal.clear();
        HttpManager::instance->HttpPostJson(
            kBase + std::string(path), json::Json::object({{"phone_number", "13800138000"}}), true);
        http.Answer(http.Requests().size() - 1, 200, R"({"code":0,"data":{"account_id":7}})",
                    {{"Authorization", "Bearer new"}});
        EXPECT_EQ(journaling.BatchWith("Authorization"), Names{}) << "persisted before delivery";
        Step();
        const Names batch = journaling.BatchWith("Authorization");
        EXPECT_NE(std::ranges::find(batch, "DATAKEY_USERINFO"), batch.end())
            << ::testing::PrintToString(journaling.journal);
        EXPECT_EQ(journaling.Get("Authorization"), "Bearer new");
    }
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace zephyl
