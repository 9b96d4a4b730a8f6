#include <gtest/gtest.h>

#include "AccountPaths.h"
#include "AccountService.h"
#include "DevServerFixture.h"
#include "net/DESEncrypt.h"
#include "platform/crypto/Base64.h"

namespace zephyl::devserver {
namespace {

using json::Json;

// A complete profile update. Tests call it again to get the expected values, so its content must
// stay the same from call to call.
Json QuestionnaireBody() {
    Json body = Json::object();
    body["myself"] = Json{{"gender", 1}, {"birthday", "1990-05-07"}, {"personality", {"温柔"}}};
    body["honey"] = Json{{"gender", 0}};
    body["intimacy"] = "0";
    return body;
}

using EnvelopeTest = DevServerFixture;

TEST_F(EnvelopeTest, FirstDeviceSignInIsRsaAndHandsOutTheCredentialAndAKey) {
    StartServer();
    auto app = NewApp();
    const Exchange signIn = app->Post(kDeviceLogin, LoginBody("device-1"));

    EXPECT_TRUE(signIn.sentWithRsa);
    // 684 Base64 characters are 171 groups of four and carry 512 bytes, the size of one block
    // under a 4096-bit RSA key.
    EXPECT_EQ(signIn.sentBody.size(), 684u);
    ASSERT_EQ(signIn.status, 200);
    EXPECT_TRUE(app->authorization.starts_with("Bearer "));
    EXPECT_TRUE(signIn.keyHandedOut);
    // The characters of the key serve directly as AES key bytes, so 32 of them make a 256-bit key.
    EXPECT_EQ(app->DesKey().size(), 32u);
    // The answer that hands the key out is already encrypted with it.
    EXPECT_NE(signIn.rawAnswer, signIn.answerText);
    EXPECT_EQ(signIn.Code(), 0);
    const Json& data = signIn.answer.at("data");
    // No profile has been sent for this device yet, so this is the server's starting value; the
    // questionnaire here sends 1 and 0.
    EXPECT_EQ(data.at("myself").at("gender"), 2);
    EXPECT_TRUE(data.at("strategy").contains("is_need_one_click_login"));
    EXPECT_FALSE(data.contains("phone_number"));
    EXPECT_FALSE(data.at("account_id").get<std::string>().empty());
}

TEST_F(EnvelopeTest, AfterTheKeyAccountCallsAreAesBothWaysAndTheProfileIsKept) {
    StartServer();
    auto app = NewApp();
    app->Post(kDeviceLogin, LoginBody("device-1"));

    const Exchange update = app->Post(kUserUpdate, QuestionnaireBody());
    EXPECT_FALSE(update.sentWithRsa);
    ASSERT_EQ(update.status, 200);
    // The client already holds a key, so the server must not hand out another.
    EXPECT_FALSE(update.keyHandedOut);
    EXPECT_NO_THROW(crypto::Base64Decode(update.rawAnswer));
    EXPECT_EQ(update.Code(), 0);

    // The membership query sends the empty text, encrypted like any other body.
    const Exchange membership = app->Post(kMembership, Json());
    EXPECT_FALSE(membership.sentWithRsa);
    // Comparing with a second encryption works because AESEncrypt gives the same text for the same
    // input and key.
    EXPECT_EQ(membership.sentBody, DESEncrypt::AESEncrypt({}, crypto::Bytes(app->DesKey().begin(),
                                                                            app->DesKey().end())));
    ASSERT_EQ(membership.status, 200);
    EXPECT_EQ(membership.Code(), 0);
    EXPECT_FALSE(membership.answer.at("data").contains("expire_time"));

    const Exchange again = app->Post(kDeviceLogin, LoginBody("device-1"));
    const Json& data = again.answer.at("data");
    // The second sign-in carries no profile, so these values can only come from what the server
    // stored at the update.
    EXPECT_EQ(data.at("myself"), QuestionnaireBody().at("myself"));
    EXPECT_EQ(data.at("honey"), QuestionnaireBody().at("honey"));
    EXPECT_EQ(data.at("intimacy"), "0");
    EXPECT_EQ(data.at("account_id"), update.answer.at("data").at("account_id"));
}

TEST_F(EnvelopeTest, AHeartbeatUpdateChangesOnlyTheIntimacy) {
    StartServer();
    auto app = NewApp();
    app->Post(kDeviceLogin, LoginBody("device-1"));
    app->Post(kUserUpdate, QuestionnaireBody());

    // Only one member is sent; the members left out must keep their stored values instead of being
    // cleared.
    const Exchange heartbeat = app->Post(kUserUpdate, Json{{"intimacy", "73"}});
    ASSERT_EQ(heartbeat.Code(), 0);
    EXPECT_EQ(heartbeat.answer.at("data").at("intimacy"), "73");
    EXPECT_EQ(heartbeat.answer.at("data").at("myself"), QuestionnaireBody().at("myself"));
}

TEST_F(EnvelopeTest, MembershipStatusCarriesExpireTimeAndAgreementWhenTheUserHasThem) {
    StartServer();
    auto app = NewApp();
    app->Post(kDeviceLogin, LoginBody("device-1"));
    // Writes straight to the store. The expiry of 1'800'000'000 lies after the fixture's clock at
    // 1'700'000'000, so the membership is still running. The agreement is stored as text but is
    // expected back as a nested object.
    Store().SetMembership(Store().UserForDevice("device-1"), 1'800'000'000,
                          R"({"merchant_type":1,"out_trade_no":"T1"})");

    const Exchange membership = app->Post(kMembership, Json());
    ASSERT_EQ(membership.Code(), 0);
    EXPECT_EQ(membership.answer.at("data"),
              Json::parse(R"({"expire_time":1800000000,"agreement_info":{"merchant_type":1,)"
                          R"("out_trade_no":"T1"}})"));
}

TEST_F(EnvelopeTest, ACallerWithoutAKeyInItsRunIsReadWithRsaAndAnsweredPlain) {
    StartServer();
    auto app = NewApp();
    app->Post(kDeviceLogin, LoginBody("device-1"));
    // Restart drops the key but keeps the credential, which is why the call below still gets code
    // 0.
    app->Restart();

    const Exchange membership = app->Post(kMembership, Json());
    EXPECT_TRUE(membership.sentWithRsa);
    ASSERT_EQ(membership.status, 200);
    // Raw and decoded text are equal when the answer was not encrypted.
    EXPECT_EQ(membership.rawAnswer, membership.answerText);
    EXPECT_EQ(membership.Code(), 0);
}

TEST_F(EnvelopeTest, UnknownCredentialsGetANonZeroCode) {
    StartServer();
    // One credential is missing and the other has the right form but belongs to nobody. Both are
    // refused through the code inside the answer while the HTTP status stays 200.
    for (const char* credential : {"", "Bearer 0123"}) {
        for (const char* path : {kUserUpdate, kMembership}) {
            SCOPED_TRACE(std::string(path) + " with '" + credential + "'");
            // A new client for each case, so no key or credential carries over from the one
            // before.
            auto app = NewApp();
            app->authorization = credential;
            const Exchange exchange = app->Post(path, QuestionnaireBody());
            ASSERT_EQ(exchange.status, 200);
            EXPECT_EQ(exchange.Code(), kAnswerUnknownCredential);
        }
    }
}

TEST_F(EnvelopeTest, BodiesOutsideTheEnvelopeGetHttp400) {
    StartServer();
    auto app = NewApp();
    app->Post(kDeviceLogin, LoginBody("device-1"));
    const crypto::Bytes key(app->DesKey().begin(), app->DesKey().end());
    const std::string json = json::Serialize(LoginBody("device-1"));
    struct Case {
        const char* what;
        const char* path;
        std::string body;
        bool encryptedHeader;
    };
    // The cases fail at different steps. "{}" is not Base64, with or without the header; 512 bytes
    // of value 7 decode from Base64 but are no cipher text; a sign-in under AES is refused even
    // though its key and JSON are good; and "hi" decrypts properly but is not JSON.
    const Case cases[] = {
        {"plain JSON", kUserUpdate, "{}", false},
        {"plain JSON marked encrypted", kUserUpdate, "{}", true},
        {"Base64 of no cipher", kMembership, crypto::Base64Encode(crypto::Bytes(512, 7)), true},
        {"AES on a sign-in path", kDeviceLogin,
         DESEncrypt::AESEncrypt(crypto::Bytes(json.begin(), json.end()), key), true},
        {"AES of text that is not JSON", kUserUpdate, DESEncrypt::AESEncrypt({'h', 'i'}, key),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<std::string, std::string>> headers = {
            {"Authorization", app->authorization}};
        // The header marks a body as encrypted. The first two cases send the same "{}" and differ
        // in this alone.
        if (c.encryptedHeader) headers.emplace_back("X-Hlmci", "1");
        EXPECT_EQ(app->PostRaw(c.path, c.body, headers).status, 400);
    }
}

TEST_F(EnvelopeTest, PlainHttpSpeaksTheSameEnvelope) {
    StartServer(/*plainHttp=*/true);
    auto app = NewApp();
    // The two calls cover both ciphers: this one goes out under RSA, and the membership query uses
    // the key it brings back.
    const Exchange signIn = app->Post(kDeviceLogin, LoginBody("device-1"));
    ASSERT_EQ(signIn.status, 200);
    EXPECT_EQ(signIn.Code(), 0);
    EXPECT_EQ(app->Post(kMembership, Json()).Code(), 0);
}

}  // namespace
}  // namespace zephyl::devserver
