/*
 * Checks the envelope, key and delivery rules of HttpManager against a scripted HTTP client,
 * without a network. A test sends a request, inspects what http recorded, then completes it by its
 * index with Answer or FailTransport. Credential and key headers take effect during that call,
 * while the WebData reaches the listeners in a later Step. Const::desKey is static state shared by
 * all exchanges: once it is set, encrypted calls outside the sign-in paths use AES and GET answers
 * are decrypted. Tests that need a key therefore begin with InstallKey, which also clears the
 * record of deliveries.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DeliveredExchanges.h"
#include "EnvelopeText.h"
#include "RunLoopUntil.h"
#include "SpineFixture.h"
#include "net/AccountBodies.h"
#include "net/Const.h"
#include "net/DESEncrypt.h"
#include "net/HttpManager.h"
#include "platform/crypto/Base64.h"
#include "platform/json/Json.h"
#include "store/DataManager.h"

namespace zephyl {
namespace {

using testing_support::AesText;
using testing_support::HasHeader;
using testing_support::HeaderOf;
using testing_support::kTestAesKey;
using testing_support::SpineFixture;

// Has no trailing slash, as the paths begin with one. It is a plain pointer, so one side of each
// concatenation has to be a std::string.
constexpr const char* kBase = "https://api.test";

// The server's side of the envelope, with the test key pair standing for both pairs.
std::string KeyHandOut(const std::string& key) { return DESEncrypt::RSAEncrypt(key); }
// Undoes a request body in the reverse order of its making: Base64 first, then RSA.
std::string RsaPlainText(const std::string& body) {
    return DESEncrypt::RSADecrypt(crypto::Base64Decode(body));
}

// Starts the app, runs one frame and only then subscribes, so that deliveries holds what the test
// itself causes.
class HttpManagerTest : public SpineFixture {
protected:
    HttpManagerTest() {
        StartApp();
        Step();
        deliveries.Subscribe();
    }

    HttpManager& Manager() { return *HttpManager::instance; }

    static json::Json Body(const char* text) { return *json::Parse(text); }

    // Leaves the handling of failed exchanges at its default, under which they are dropped without
    // an event.
    std::shared_ptr<WebData> Post(const std::string& path, const char* body, bool encrypt) {
        return Manager().HttpPostJson(kBase + path, Body(body), encrypt);
    }

    // A device sign-in whose answer hands out kTestAesKey, delivered.
    void InstallKey() {
        // The path matters: device sign-in is RSA even when a key is already held, so this also
        // works for replacing a key.
        Post("/account/api/v1/acc/login/device", R"({"device_info":{}})", true);
        // Requests are numbered from 0 in sending order, so size() - 1 is the one just sent.
        http.Answer(http.Requests().size() - 1, 200, AesText(R"({"code":0})"),
                    {{"x-hlmci", KeyHandOut(kTestAesKey)}});
        // The sign-in is delivered in this frame, so the record can be cleared only afterwards;
        // later counts then start from 0.
        Step();
        deliveries.got.clear();
    }

    testing_support::DeliveredExchanges deliveries;
};

// Checks the request as it goes out, before there is any answer.
TEST_F(HttpManagerTest, TheFirstDeviceSignInIsRsaWithTheEnvelopeHeader) {
    const std::shared_ptr<WebData> sent =
        Post("/account/api/v1/acc/login/device", R"({"a":"b"})", true);
    const http::Request& request = http.Last();
    EXPECT_EQ(request.method, http::Request::Method::Post);
    EXPECT_EQ(request.url, "https://api.test/account/api/v1/acc/login/device");
    EXPECT_EQ(HeaderOf(request, "Content-Type"), "application/json");
    EXPECT_EQ(HeaderOf(request, "X-Hlmci"), "1");
    // No credential has been saved yet, so the header is left out altogether.
    EXPECT_FALSE(HasHeader(request, "Authorization"));
    EXPECT_EQ(request.connectTimeoutSeconds, 5);
    // One 512-byte RSA block in Base64: 512 / 3 rounded up is 171 groups of 4 characters, which
    // makes 684.
    EXPECT_EQ(request.body.size(), 684u);
    EXPECT_EQ(RsaPlainText(request.body), R"({"a":"b"})");
    EXPECT_TRUE(sent->is_encrypt);
    EXPECT_TRUE(sent->is_rsa);
    // The numbers start at 1 and count every post alike: the unencrypted one below gets 2.
    EXPECT_EQ(sent->webNumber, 1);
    EXPECT_EQ(Post("/x", "{}", false)->webNumber, 2);
}

TEST_F(HttpManagerTest, AnAnswerWithBothHeadersSavesTheCredentialInstallsTheKeyAndDecryptsWithIt) {
    const std::shared_ptr<WebData> sent =
        Post("/account/api/v1/acc/login/device", R"({"a":"b"})", true);
    // The header names come in other letter cases than the app's own, so this also pins that they
    // are matched without regard to case. The body is encrypted with the key in the same answer
    // and becomes readable only once that key is installed.
    http.Answer(0, 200, AesText(R"({"code":0,"data":{}})"),
                {{"authorization", "Bearer abc"}, {"X-HLMCI", KeyHandOut(kTestAesKey)}});
    // No frame has run since the answer, so the key, the stored credential and the call to the
    // host all come from the completion itself.
    EXPECT_EQ(Const::desKey, kTestAesKey);
    EXPECT_EQ(DataManager::instance->GetData("Authorization"), "Bearer abc");
    EXPECT_EQ(host.CallsOf("saveData").back().args[0],
              R"({"key":"Authorization","value":"Bearer abc"})");
    EXPECT_TRUE(deliveries.got.empty());  // delivered in the next per-frame step
    // Persisted with what the listeners store of the answer, as it is delivered.
    EXPECT_EQ(preferences.Get("Authorization"), std::nullopt);

    Step();
    EXPECT_EQ(preferences.Get("Authorization"), "Bearer abc");
    ASSERT_EQ(deliveries.got.size(), 1u);
    EXPECT_EQ(deliveries.got[0], sent);
    EXPECT_EQ(sent->receivedData, R"({"code":0,"data":{}})");
    // WebData keeps the plain text of the request, although the body on the wire was encrypted.
    EXPECT_EQ(sent->sendData, R"({"a":"b"})");
    EXPECT_EQ(sent->errMessage, std::nullopt);
}

TEST_F(HttpManagerTest, AnUnreadableKeyHandOutDropsTheExchangeAfterTheCredentialIsSaved) {
    Post("/account/api/v1/acc/login/device", "{}", true);
    // The credential is read before the key, so it is already saved when the key fails to decode.
    // The failure then ends the exchange: no event and no new key, but the credential still
    // reaches the preferences.
    http.Answer(0, 200, "{}", {{"Authorization", "Bearer abc"}, {"x-hlmci", "not Base64"}});
    Step();
    EXPECT_TRUE(deliveries.got.empty());
    EXPECT_EQ(Const::desKey, "");
    EXPECT_EQ(DataManager::instance->GetData("Authorization"), "Bearer abc");
    EXPECT_EQ(preferences.Get("Authorization"), "Bearer abc");
}

TEST_F(HttpManagerTest, OnceAKeyIsHandedOutOtherCallsAreAesAndSignInsStayRsa) {
    // Saved before any request, so that the later calls have a credential to carry.
    DataManager::instance->SaveData("Authorization", "Bearer abc", true, true);
    InstallKey();

    const std::shared_ptr<WebData> update =
        Post("/account/api/v1/user/update", R"({"intimacy":"5"})", true);
    EXPECT_FALSE(update->is_rsa);
    // Comparing cipher texts works because the same key and text give the same AES output.
    EXPECT_EQ(http.Last().body, AesText(R"({"intimacy":"5"})"));
    EXPECT_EQ(HeaderOf(http.Last(), "Authorization"), "Bearer abc");
    // Of the three requests sent after InstallKey this is the only one answered, which is why a
    // single delivery is expected at the end.
    http.Answer(http.Requests().size() - 1, 200, AesText(R"({"code":0})"));

    // The path decides here: a sign-in is RSA even with an AES key in force.
    Post("/account/api/v1/acc/login/mobilephone", R"({"phone_number":"13800138000"})", true);
    EXPECT_EQ(http.Last().body.size(), 684u);
    EXPECT_EQ(RsaPlainText(http.Last().body), R"({"phone_number":"13800138000"})");

    // A body without members is sent as the empty text, encrypted like any other.
    Manager().HttpPostJson(std::string(kBase) + "/applet/api/v1/trade/query/user_agreement",
                           MembershipStatusBody(), true);
    EXPECT_EQ(http.Last().body, AesText(""));

    Step();
    ASSERT_EQ(deliveries.got.size(), 1u);
    EXPECT_EQ(update->receivedData, R"({"code":0})");
}

// Two unencrypted posts under an installed key: the first answer has no key header and stays raw,
// the second brings a key and is decrypted.
TEST_F(HttpManagerTest, AnUnencryptedPostIsPlainAndItsAnswerRawUnlessItHandsOutAKey) {
    InstallKey();
    const std::shared_ptr<WebData> chat =
        Post("/aimodel/api/v1/capacity/create_chat_completion", R"({"q":"hi"})", false);
    EXPECT_FALSE(HasHeader(http.Last(), "X-Hlmci"));
    EXPECT_EQ(http.Last().body, R"({"q":"hi"})");
    EXPECT_FALSE(chat->is_encrypt);
    http.Answer(http.Requests().size() - 1, 200, R"({"reply":"hello"})");

    const std::shared_ptr<WebData> keyed = Post("/x", "{}", false);
    // This body is encrypted with the new key, not the installed one, so it is readable only if
    // the hand-out replaces the old key first. The new key then stays in force for later calls.
    http.Answer(http.Requests().size() - 1, 200, AesText(R"({"code":0})", "fedcba9876543210"),
                {{"x-hlmci", KeyHandOut("fedcba9876543210")}});
    Step();
    EXPECT_EQ(chat->receivedData, R"({"reply":"hello"})");
    EXPECT_EQ(keyed->receivedData, R"({"code":0})");
    EXPECT_EQ(Const::desKey, "fedcba9876543210");
}

// For a GET the held key alone decides whether the answer is decrypted, as there is no encrypt
// argument.
TEST_F(HttpManagerTest, GetAnswersAreRawBeforeAKeyAndDecryptedAfterAndTheirHeadersIgnored) {
    const std::shared_ptr<WebData> before =
        Manager().HttpGet("https://api.test/applet/api/v1/rarebook/article/list/1");
    EXPECT_EQ(http.Last().method, http::Request::Method::Get);
    EXPECT_EQ(HeaderOf(http.Last(), "Content-Type"), "application/json");
    // The same two headers would save a credential and install a key on a post's answer; on a GET
    // they change nothing.
    http.Answer(0, 200, R"({"code":0})",
                {{"Authorization", "Bearer from-get"}, {"x-hlmci", KeyHandOut(kTestAesKey)}});
    EXPECT_EQ(DataManager::instance->GetData("Authorization"), std::nullopt);
    EXPECT_EQ(Const::desKey, "");

    // Its frame also delivers the first GET, and clearing the record does not lose that exchange
    // because before still holds it.
    InstallKey();
    const std::shared_ptr<WebData> after =
        Manager().HttpGet("https://api.test/applet/api/v1/rarebook/article/view/7");
    http.Answer(http.Requests().size() - 1, 200, AesText(R"({"code":0,"data":{"id":7}})"));
    Step();
    EXPECT_EQ(before->receivedData, R"({"code":0})");
    // A GET has no body, which is kept apart from a post with an empty one: the field holds no
    // value at all.
    EXPECT_EQ(before->sendData, std::nullopt);
    EXPECT_EQ(after->receivedData, R"({"code":0,"data":{"id":7}})");
}

TEST_F(HttpManagerTest, AFailedExchangeIsDeliveredWithItsCauseOnlyWhenTheCallerAsks) {
    using Failed = HttpManager::FailedExchange;
    // The three calls below differ only in how they want failures handled and in how they fail.
    const auto post = [&](Failed failed) {
        return Manager().HttpPostJson(kBase + std::string("/account/api/v1/acc/login/device"),
                                      Body("{}"), true, failed);
    };
    const std::shared_ptr<WebData> refused = post(Failed::Delivered);
    // A status outside success: its number becomes errCode, and the body "busy" is not passed on.
    http.Answer(http.Requests().size() - 1, 503, "busy", {{"Authorization", "Bearer refused"}});
    const std::shared_ptr<WebData> unreachable = post(Failed::Delivered);
    // Without an answer there is no status to report, so errCode is the word "transport".
    http.FailTransport(http.Requests().size() - 1);
    // Fails like the others but asks for no event, so two deliveries remain out of three
    // exchanges.
    post(Failed::Dropped);
    http.Answer(http.Requests().size() - 1, 500, "{}");
    Step();
    ASSERT_EQ(deliveries.got.size(), 2u);
    EXPECT_EQ(deliveries.got[0], refused);
    EXPECT_EQ(refused->errCode, "503");
    EXPECT_EQ(refused->receivedData, "");
    EXPECT_EQ(unreachable->errCode, "transport");
    // A refused answer's headers are not taken.
    EXPECT_EQ(DataManager::instance->GetData("Authorization"), std::nullopt);
}

TEST_F(HttpManagerTest, AnAnswerWrappedInLinesIsReadAsAStandardDecoderWould) {
    // A server whose encoder breaks lines every 76 characters and ends with a newline.
    const auto wrapped = [](std::string text) {
        // Advancing by 78 counts the two characters just inserted. With 160 characters the breaks
        // go in at 76 and 154, so the second line runs from 78 to 153 and is again 76 long.
        for (std::size_t at = 76; at < text.size(); at += 78) text.insert(at, "\r\n");
        return text + "\n";
    };
    const std::shared_ptr<WebData> signIn =
        Post("/account/api/v1/acc/login/device", R"({"device_info":{}})", true);
    http.Answer(http.Requests().size() - 1, 200, wrapped(AesText(R"({"code":0,"msg":"ok"})")),
                {{"x-hlmci", KeyHandOut(kTestAesKey)}});
    Step();
    EXPECT_EQ(Const::desKey, kTestAesKey);
    EXPECT_EQ(signIn->errMessage, std::nullopt);
    EXPECT_EQ(signIn->receivedData, R"({"code":0,"msg":"ok"})");
}

// The body, the credential and the query each carry a marker word, so that the log can be searched
// for anything beyond path and cause.
TEST_F(HttpManagerTest, EachDroppedExchangeIsOneWarningNamingItsPathAndCause) {
    std::vector<std::string> warnings;
    // Keeps warnings only, so lines of other levels do not disturb the count.
    log_.SetSink([&](engine::EngineLog::Level level, std::string_view line) {
        if (level == engine::EngineLog::Level::Warning) warnings.emplace_back(line);
    });
    Post("/account/api/v1/acc/login/device", R"({"secret":"body"})", true);
    http.Answer(http.Requests().size() - 1, 500, "server secret", {{"Authorization", "Bearer x"}});
    // The query must not reach the log: the warning ends the path at list/1.
    Manager().HttpGet("https://api.test/applet/api/v1/rarebook/article/list/1?token=abc");
    http.FailTransport(http.Requests().size() - 1);
    Step(2);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "http: POST /account/api/v1/acc/login/device dropped (status 500)");
    // Only the start is compared, since the text after "transport: " comes from the client.
    EXPECT_TRUE(warnings[1].starts_with(
        "http: GET /applet/api/v1/rarebook/article/list/1 dropped (transport: "))
        << warnings[1];
    for (const std::string& line : warnings) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("Bearer"), std::string::npos) << line;
        EXPECT_EQ(line.find("token"), std::string::npos) << line;
    }
}

// The request was encrypted and a key is held, so decryption is attempted; '<' is not a Base64
// character and the attempt fails. The exchange is still delivered, with the untouched text and a
// reason, instead of being dropped.
TEST_F(HttpManagerTest, AnAnswerThatIsNotBase64WhileTheEnvelopeAppliesArrivesRawWithTheError) {
    InstallKey();
    const std::shared_ptr<WebData> sent = Post("/account/api/v1/user/update", "{}", true);
    http.Answer(http.Requests().size() - 1, 200, "<html>gateway</html>");
    Step();
    ASSERT_EQ(deliveries.got.size(), 1u);
    EXPECT_EQ(sent->receivedData, "<html>gateway</html>");
    ASSERT_TRUE(sent->errMessage.has_value());
    EXPECT_FALSE(sent->errMessage->empty());
}

// A big answer is decrypted off the main loop; what completed after it waits for it, and one
// that cannot be decrypted arrives raw with the reason, as a small one does.
TEST_F(HttpManagerTest, BigAnswersAreDecryptedOffTheLoopAndKeepTheirPlaceInTheQueue) {
    InstallKey();
    const std::string big = R"({"code":0,"data":")" + std::string(200 * 1024, 'x') + R"("})";
    // '!' is not in the Base64 alphabet, so this fails to decode, while its 100 KiB keep it among
    // the big answers.
    const std::string unreadable = std::string(100 * 1024, '!');
    const std::shared_ptr<WebData> first = Manager().HttpGet(kBase + std::string("/big"));
    const std::shared_ptr<WebData> second = Manager().HttpGet(kBase + std::string("/bad"));
    const std::shared_ptr<WebData> third = Manager().HttpGet(kBase + std::string("/small"));
    // The index of the first of the three GETs; InstallKey has already used up one request, so it
    // is not 0.
    const std::size_t base = http.Requests().size() - 3;
    http.Answer(base, 200, AesText(big));
    http.Answer(base + 1, 200, unreadable);
    // Small and completed last: it must not overtake the two before it, even if they take longer
    // to decrypt.
    http.Answer(base + 2, 200, AesText(R"({"code":0})"));
    // Frames are run until all three have arrived, because the number of frames the background
    // work takes is not fixed.
    ASSERT_TRUE(
        testing_support::RunLoopUntil([&] { Step(); }, [&] { return deliveries.got.size() == 3; }));
    EXPECT_EQ(deliveries.got[0], first);
    EXPECT_EQ(deliveries.got[1], second);
    EXPECT_EQ(deliveries.got[2], third);
    EXPECT_EQ(first->receivedData, big);
    EXPECT_EQ(first->errMessage, std::nullopt);
    EXPECT_EQ(second->receivedData, unreadable);
    ASSERT_TRUE(second->errMessage.has_value());
    EXPECT_EQ(third->receivedData, R"({"code":0})");
}

// A listener's failure must neither lose the exchanges behind it nor deliver the failed one again.
TEST_F(HttpManagerTest, AFailingListenerEndsTheFramesDeliveryAndTheRestComeNextFrame) {
    for (const char* path : {"/a", "/b", "/c"}) Post(path, "{}", false);
    for (std::size_t i = 0; i < 3; ++i) http.Answer(i, 200, "ok");
    // The listener records the exchange and then fails, so /a counts as delivered and is reported
    // as one error.
    deliveries.failNext = true;
    Step();
    EXPECT_EQ(deliveries.got.size(), 1u);
    EXPECT_EQ(Errors().size(), 1u);
    // /b and /c stayed queued; both come in this frame, in their old order.
    Step();
    ASSERT_EQ(deliveries.got.size(), 3u);
    EXPECT_EQ(deliveries.got[1]->url, "https://api.test/b");
    EXPECT_EQ(deliveries.got[2]->url, "https://api.test/c");
}

TEST_F(HttpManagerTest, AnEncryptionErrorReachesTheCallerAndNothingIsSent) {
    // The text must fit, with its padding, into a single 512-byte RSA block. This one does not,
    // and it is not split into several.
    const std::string tooLong = R"({"t":")" + std::string(495, 'x') + R"("})";  // 502 bytes
    EXPECT_THROW(Manager().HttpPostJson(std::string(kBase) + "/account/api/v1/acc/login/device",
                                        Body(tooLong.c_str()), true),
                 std::exception);
    // AES takes keys of 16, 24 or 32 bytes, so five characters make the encryption throw. The path
    // is no sign-in, so this key is the one used.
    Const::desKey = "short";
    EXPECT_THROW(Post("/account/api/v1/user/update", "{}", true), std::exception);
    // Encryption comes before the request is handed to the client, so after a throw there is
    // nothing to undo.
    EXPECT_TRUE(http.Requests().empty());
}

// The client outlives the manager that sent request 0 and still holds its completion. Answering it
// after Restart must neither reach the old manager nor raise an error.
TEST_F(HttpManagerTest, ACompletionAfterTheManagerIsGoneIsDropped) {
    Post("/a", "{}", false);
    Restart();
    Step();
    EXPECT_NO_THROW(http.Answer(0, 200, "late"));
    Step();
    EXPECT_TRUE(Errors().empty());
}

// NeedRSA is static and looks at the URL alone, so no app is started here.
TEST(HttpManagerNeedRsaTest, OnlyTheSignInAndSmsCodePathsAreRsaWhateverTheKey) {
    for (const char* path :
         {"/account/api/v1/acc/login/oneclick", "/account/api/v1/acc/captcha/obtain",
          "/account/api/v1/acc/login/mobilephone", "/account/api/v1/acc/login/device"})
        EXPECT_TRUE(HttpManager::NeedRSA(std::string(kBase) + path)) << path;
    // The last path is a sign-in path with one more segment, so containing a sign-in path is not
    // enough to match.
    for (const char* path :
         {"/account/api/v1/user/update", "/applet/api/v1/trade/query/user_agreement",
          "/account/api/v1/acc/login/device/extra"})
        EXPECT_FALSE(HttpManager::NeedRSA(std::string(kBase) + path)) << path;
}

}  // namespace
}  // namespace zephyl
