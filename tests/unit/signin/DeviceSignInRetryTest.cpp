#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "SigninFixture.h"
#include "net/Const.h"
#include "net/DESEncrypt.h"

namespace zephyl {
namespace {

constexpr const char* kDevicePath = "/account/api/v1/acc/login/device";
constexpr const char* kNetworkFailed = "网络连接失败，请检查网络后重试";

// The ways a device sign-in ends without an answer the app can use.
struct Failure {
    const char* name;
    std::function<void(testing_support::FakeHttpClient&, std::size_t)> fail;
};

void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.name; }

const Failure kFailures[] = {
    {"transport", [](auto& http, std::size_t i) { http.FailTransport(i); }},
    {"status 503", [](auto& http, std::size_t i) { http.Answer(i, 503, "busy"); }},
    {"status 431", [](auto& http, std::size_t i) { http.Answer(i, 431, ""); }},
    // An AES key the answer cannot be decrypted with: delivered, but unreadable.
    {"undecryptable",
     [](auto& http, std::size_t i) {
         http.Answer(i, 200, "not Base64",
                     {{"x-hlmci", DESEncrypt::RSAEncrypt("0123456789abcdef")}});
     }},
};

class DeviceSignInRetryTest : public testing_support::SigninFixture {
protected:
    std::size_t DeviceSignIns() { return std::ranges::count(SentPaths(), kDevicePath); }
    void FailLast(const Failure& failure) {
        failure.fail(http, http.Requests().size() - 1);
        Step();
    }
    // A good answer, AES when a key is held (an earlier answer may have handed one out).
    void AnswerSignedIn() {
        const std::string answer = R"({"code":0,"data":{"phone_number":"13800138000"}})";
        const auto bytes = [](const std::string& text) {
            return crypto::Bytes(text.begin(), text.end());
        };
        http.Answer(http.Requests().size() - 1, 200,
                    Const::desKey.empty()
                        ? answer
                        : DESEncrypt::AESEncrypt(bytes(answer), bytes(Const::desKey)));
        Step();
    }
};

class EachFailure : public DeviceSignInRetryTest, public ::testing::WithParamInterface<Failure> {};

INSTANTIATE_TEST_SUITE_P(DeviceSignInRetryTest, EachFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_P(EachFailure, ALaterStartWhoseSignInFailsOffersToTryAgainUntilItSucceeds) {
    SignedInStart();
    ASSERT_EQ(DeviceSignIns(), 1u);
    FailLast(GetParam());
    EXPECT_EQ(ScreensIn("TIPS"), Names({"CommonWindowpanel"}));
    EXPECT_EQ(TextAt("CommonWindowpanel/content"), kNetworkFailed);
    EXPECT_FALSE(Visible("CommonWindowpanel/btn_quit"));

    // Still failing: the dialog comes back.
    Tap("CommonWindowpanel/btn_confirm");
    EXPECT_EQ(DeviceSignIns(), 2u);
    FailLast(GetParam());
    EXPECT_EQ(TextAt("CommonWindowpanel/content"), kNetworkFailed);

    // The server is back.
    Tap("CommonWindowpanel/btn_confirm");
    EXPECT_EQ(DeviceSignIns(), 3u);
    AnswerSignedIn();
    EXPECT_EQ(ScreensIn("TIPS"), Names({}));
    EXPECT_EQ(ScreensIn("UI_DEFUALT"), Names({"Mainpanel"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DeviceSignInRetryTest, ATapBesideTheDialogTriesAgainRatherThanLeaveAnEmptyScreen) {
    SignedInStart();
    FailLast(kFailures[0]);
    // The dialog's window sits in the middle of the screen; its dimmed background fills the rest.
    TapAt({540, 60});
    EXPECT_EQ(DeviceSignIns(), 2u);
    EXPECT_EQ(ScreensIn("TIPS"), Names({}));
    AnswerSignedIn();
    EXPECT_EQ(ScreensIn("UI_DEFUALT"), Names({"Mainpanel"}));
}

TEST_F(DeviceSignInRetryTest, AFirstStartKeepsItsConsentScreenWhoseAgreeButtonTriesAgain) {
    FirstStart();
    Tap("Privacypanel/btn_agree");
    Engine().PostMessage("NativeBridgeManager", "OnGetOaidCallBack",
                         R"({"code":0,"result":"oaid-1234"})");
    Step();
    ASSERT_EQ(DeviceSignIns(), 1u);
    FailLast(kFailures[1]);
    EXPECT_EQ(ScreensIn("NOTICE"), Names({"Privacypanel"}));
    EXPECT_EQ(ScreensIn("TIPS"), Names({}));
    EXPECT_EQ(HostCalls("agreePrivateInfo"), 1u);

    Tap("Privacypanel/btn_agree");
    EXPECT_EQ(HostCalls("agreePrivateInfo"), 2u);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace zephyl
