#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DeliveredExchanges.h"
#include "DevServerRunner.h"
#include "RequestCapturingHttpClient.h"
#include "SpineFixture.h"
#include "TestFiles.h"
#include "net/AccountAnswer.h"
#include "net/AccountBodies.h"
#include "net/Const.h"
#include "net/DESEncrypt.h"
#include "net/HttpManager.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/json/Json.h"
#include "startup/SettingsFile.h"
#include "store/DataManager.h"

namespace zephyl {
namespace {

using testing_support::HeaderOf;
using testing_support::SpineFixture;

// The app's pipeline over HTTPS on loopback against the development server, with the settings
// the server writes for the app and the libcurl client trusting the server's certificate.
class HttpManagerDevServerTest : public SpineFixture {
protected:
    HttpManagerDevServerTest() {
        services.settings = settings;
        services.httpClient = &capturing;
        host.answers["getAndroidId"] = "android-e2e-1";
        Engine().AddStage(engine::Engine::Stage::Pump, [this](float) { curl.Pump(); });
        StartApp();
        Step();
        deliveries.Subscribe();
    }

    std::shared_ptr<WebData> NextDelivered() { return deliveries.WaitForNext(Engine()); }
    std::string Url(std::string_view path) { return services.settings.ServerAddress(path); }

    testing_support::ScratchDirectory folder;
    testing_support::DevServerRunner server{folder / "server", {}};
    const Settings settings = ReadSettingsFile(server.SettingsFile());
    http::CurlHttpClient curl{{.caFile = settings.CaFile.value().string()}};
    testing_support::RequestCapturingHttpClient capturing{curl};
    testing_support::DeliveredExchanges deliveries;
};

TEST_F(HttpManagerDevServerTest, TheEnvelopeFromTheFirstSignInOn) {
    // The first device sign-in: RSA, one 512-byte block as Base64.
    DataManager::instance->LoginByDevice();
    ASSERT_EQ(capturing.sent.size(), 1u);
    EXPECT_EQ(HeaderOf(capturing.sent[0], "X-Hlmci"), "1");
    EXPECT_EQ(capturing.sent[0].body.size(), 684u);
    const std::shared_ptr<WebData> signIn = NextDelivered();
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(ReadCode(ParseAnswer(signIn->receivedData)), 0);
    ASSERT_FALSE(Const::desKey.empty());

    // The credential is kept in all three layers and sent back with the next request, which is
    // AES-encrypted and answered AES-encrypted.
    const std::optional<std::string> credential = DataManager::instance->GetData("Authorization");
    ASSERT_TRUE(credential.has_value());
    EXPECT_EQ(preferences.Get("Authorization"), credential);
    EXPECT_EQ(
        host.CallsOf("saveData").back().args[0],
        json::Serialize(json::Json::object({{"key", "Authorization"}, {"value", *credential}})));
    const std::shared_ptr<WebData> status = HttpManager::instance->HttpPostJson(
        Url("/applet/api/v1/trade/query/user_agreement"), MembershipStatusBody(), true);
    EXPECT_FALSE(status->is_rsa);
    EXPECT_EQ(HeaderOf(capturing.sent.back(), "Authorization"), *credential);
    EXPECT_EQ(
        capturing.sent.back().body,
        DESEncrypt::AESEncrypt({}, crypto::Bytes(Const::desKey.begin(), Const::desKey.end())));
    ASSERT_EQ(NextDelivered(), status);
    EXPECT_EQ(ReadCode(ParseAnswer(status->receivedData)), 0);
    EXPECT_EQ(status->errMessage, std::nullopt);

    // A phone sign-in is still RSA.
    HttpManager::instance->HttpPostJson(
        Url("/account/api/v1/acc/login/mobilephone"),
        PhoneLoginBody(DataManager::instance->GetLoginBaseInfo(), "13800138000", "0000"), true);
    EXPECT_EQ(capturing.sent.back().body.size(), 684u);
}

}  // namespace
}  // namespace zephyl
