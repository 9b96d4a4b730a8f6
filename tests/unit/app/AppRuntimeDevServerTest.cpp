#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DeliveredExchanges.h"
#include "DevServerRunner.h"
#include "TestFiles.h"
#include "app/AppOptions.h"
#include "app/AppRuntime.h"
#include "host/MirrorFile.h"
#include "host/SimulatedHost.h"
#include "net/AccountAnswer.h"
#include "net/AccountBodies.h"
#include "net/Const.h"
#include "net/HttpManager.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/json/Json.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/ui/Button.h"
#include "screenmanager/UIManager.h"
#include "store/DataManager.h"

namespace zephyl::app {
namespace {

// The app as the executable runs it (settings file, SQLite store, simulated host, libcurl over
// HTTPS) against the development server on loopback. What goes over the wire byte for byte, the
// "X-Hlmci" header and the 684 Base64 characters of an RSA body, is shown by
// HttpManagerDevServerTest on the same pipeline; here the exchanges are seen as the app sees them.
class AppRuntimeDevServerTest : public ::testing::Test {
protected:
    AppRuntimeDevServerTest() {
        // A stored credential, even an empty one, makes the start sign in by device.
        prefs::SqlitePreferences::Open(dataDir)->Set("Authorization", "");
        options.settingsFile = server.SettingsFile().string();
        options.dataDir = dataDir.string();
        options.assetsDir = std::string(ZEPHYL_SOURCE_DIR) + "/assets";
    }

    // Starts the app and watches every process state's deliveries.
    AppRuntime& Start() {
        runtime = std::make_unique<AppRuntime>(options);
        runtime->AddEngineSetup([this](engine::Engine&) { deliveries.Subscribe(); });
        return *runtime;
    }

    std::shared_ptr<WebData> NextDelivered() { return deliveries.WaitForNext(runtime->Engine()); }

    std::string Url(std::string_view path) const {
        return runtime->GetSettings().ServerAddress(path);
    }

    testing_support::ScratchDirectory folder;
    testing_support::DevServerRunner server{folder / "server", {}};
    std::filesystem::path dataDir = folder / "app";
    AppOptions options;
    testing_support::DeliveredExchanges deliveries;
    std::unique_ptr<AppRuntime> runtime;
};

TEST_F(AppRuntimeDevServerTest, SignInByDeviceThenAesThenPhoneSignInStillRsa) {
    Start();
    const std::shared_ptr<WebData> signIn = NextDelivered();
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(signIn->url, Url("/account/api/v1/acc/login/device"));
    EXPECT_TRUE(signIn->is_encrypt && signIn->is_rsa);
    EXPECT_EQ(signIn->errMessage, std::nullopt);
    EXPECT_EQ(ReadCode(ParseAnswer(signIn->receivedData)), 0);
    EXPECT_FALSE(Const::desKey.empty());
    EXPECT_EQ(UIManager::instance->GetScreen("Privacypanel"), nullptr);

    // The answer's credential is in the store, in the preferences on disk and in the host's
    // mirror file.
    const std::optional<std::string> credential = DataManager::instance->GetData("Authorization");
    ASSERT_TRUE(credential && credential->starts_with("Bearer ")) << credential.value_or("none");
    EXPECT_EQ(prefs::SqlitePreferences::Open(dataDir)->Get("Authorization"), credential);
    EXPECT_EQ(runtime->SimulatedHost()->Mirrored("Authorization"), credential);
    EXPECT_EQ(host::MirrorFile(dataDir / "simulated-host.json").Load().at("Authorization"),
              *credential);

    // With the key handed out, another address goes AES, and the server, which answers 1002 to a
    // credential it does not know, accepts the one sent back.
    const std::shared_ptr<WebData> status = HttpManager::instance->HttpPostJson(
        Url("/applet/api/v1/trade/query/user_agreement"), MembershipStatusBody(), true);
    EXPECT_TRUE(status->is_encrypt);
    EXPECT_FALSE(status->is_rsa);
    // The home page sends its own requests meanwhile.
    ASSERT_TRUE(deliveries.WaitFor(runtime->Engine(), status));
    EXPECT_EQ(status->errMessage, std::nullopt);
    EXPECT_EQ(ReadCode(ParseAnswer(status->receivedData)), 0);

    // A phone sign-in is RSA all the same.
    const std::shared_ptr<WebData> phone = HttpManager::instance->HttpPostJson(
        Url("/account/api/v1/acc/login/mobilephone"),
        PhoneLoginBody(DataManager::instance->GetLoginBaseInfo(), "13800138000", "0000"), true);
    EXPECT_TRUE(phone->is_rsa);
    ASSERT_TRUE(deliveries.WaitFor(runtime->Engine(), phone));
    EXPECT_EQ(phone->errMessage, std::nullopt);
}

TEST_F(AppRuntimeDevServerTest, AStartedAgainAppSignsInWithTheKeptCredentialAndRsaFirst) {
    Start();
    ASSERT_NE(NextDelivered(), nullptr);
    const std::optional<std::string> credential = DataManager::instance->GetData("Authorization");
    ASSERT_TRUE(credential);

    runtime->Restart();
    EXPECT_TRUE(Const::desKey.empty());
    EXPECT_EQ(DataManager::instance->GetData("Authorization"), credential);
    const std::shared_ptr<WebData> signIn = NextDelivered();
    ASSERT_NE(signIn, nullptr);
    EXPECT_TRUE(signIn->is_rsa);
    EXPECT_EQ(signIn->webNumber, 1);
    EXPECT_EQ(ReadCode(ParseAnswer(signIn->receivedData)), 0);
}

// A later start whose device sign-in fails against the real server, through libcurl: the answer
// is larger than the settings allow, or the stored credential is too large for the server to
// read. The app offers to try again, and trying sends the sign-in once more.
TEST_F(AppRuntimeDevServerTest, ALaterStartWhoseSignInFailsShowsTheDialogThatTriesAgain) {
    const struct {
        const char* name;
        std::size_t maxAnswerBytes;  // 0: the settings do not say
        std::size_t credentialBytes;
    } cases[] = {{"an answer over MaxAnswerBytes", 64, 0}, {"a 100 KB credential", 0, 100 * 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<json::Json> settings =
            json::Parse(testing_support::ReadFile(server.SettingsFile()));
        ASSERT_TRUE(settings);
        if (c.maxAnswerBytes) (*settings)["MaxAnswerBytes"] = c.maxAnswerBytes;
        const std::filesystem::path settingsFile = folder / "tight-settings.json";
        testing_support::WriteFile(settingsFile, json::Serialize(*settings));
        options.settingsFile = settingsFile.string();
        prefs::SqlitePreferences::Open(dataDir)->Set("Authorization",
                                                     std::string(c.credentialBytes, 'x'));

        Start();
        const std::shared_ptr<WebData> signIn = NextDelivered();
        ASSERT_NE(signIn, nullptr);
        EXPECT_TRUE(signIn->errCode);
        engine::Element* dialog = UIManager::instance->GetScreen("CommonWindowpanel");
        ASSERT_NE(dialog, nullptr);
        const std::size_t sent = runtime->SentAddresses().size();

        auto* confirm = dialog->FindPath("window/buttons/btn_confirm")->GetComponent<ui::Button>();
        confirm->onClick.Raise(*confirm, "click");
        EXPECT_EQ(runtime->SentAddresses().size(), sent + 1);
        EXPECT_EQ(runtime->SentAddresses().back(), Url("/account/api/v1/acc/login/device"));
        runtime.reset();
    }
}

}  // namespace
}  // namespace zephyl::app
