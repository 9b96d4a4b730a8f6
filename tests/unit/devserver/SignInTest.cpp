/*
 * Signs in to a running dev server through an app-like client and checks what each sign-in does to
 * the session and the account. A device sign-in in SetUp comes first, so a credential and a key
 * are already held when a test begins; later sign-ins replace them, keep them or lead to another
 * account. SMS codes are read from the server's record of sent messages, and expiry is reached by
 * moving the clock value now_ forward instead of waiting. The /dev endpoints give a second view of
 * the same state.
 */
#include <gtest/gtest.h>

#include "AccountPaths.h"
#include "AccountService.h"
#include "DevServerFixture.h"

namespace zephyl::devserver {
namespace {

using json::Json;

// Eleven digits, the one length the code request accepts.
constexpr const char* kPhone = "13800000000";

Json SmsCodeBody(const std::string& phone) {
    return Json{{"mobile_phone_number", phone},
                {"service_channel", "创蓝短信"},
                {"channel_id", "InternalAudit"},
                {"type", "login"}};
}

// Builds on the device sign-in body, so the request still names the device that the number is to
// be tied to.
Json PhoneLoginBody(const std::string& device, const std::string& phone, const std::string& code) {
    Json body = LoginBody(device);
    body["phone_number"] = phone;
    body["service_channel"] = "创蓝短信";
    body["channel_id"] = "InternalAudit";
    body["captcha"] = code;
    return body;
}

Json OneClickBody(const std::string& device, const std::string& token) {
    Json body = LoginBody(device);
    body["sdk_type"] = "创蓝闪验";
    body["sdk_token"] = token;
    return body;
}

class SignInTest : public DevServerFixture {
protected:
    void SetUp() override {
        DevServerFixture::SetUp();
        StartServer();
        app_ = NewApp();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without a
        // session.
        ASSERT_EQ(app_->Post(kDeviceLogin, LoginBody("device-1")).Code(), 0);
    }

    // Returns the code last sent to the number. The checks are EXPECT because ASSERT cannot be
    // used in a function that returns a value; after a refusal the caller still gets whatever
    // LastSmsSentTo answers.
    std::string RequestCode(const std::string& phone) {
        const Exchange exchange = app_->Post(kSmsCode, SmsCodeBody(phone));
        // The device sign-in has already handed out a key, yet the code request still travels
        // under RSA.
        EXPECT_TRUE(exchange.sentWithRsa);
        EXPECT_EQ(exchange.Code(), 0);
        return LastSmsSentTo(phone);
    }

    std::unique_ptr<AppLikeClient> app_;
};

TEST_F(SignInTest, PhoneSignInWithTheSmsCodeBindsTheNumberAndStartsANewSession) {
    const std::string code = RequestCode(kPhone);
    ASSERT_EQ(code.size(), 4u);
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(app_->Get(std::string("/dev/sms-code?phone=") + kPhone), std::make_pair(200, code));
    // Copies, because the sign-in below replaces both values inside the client.
    const std::string firstCredential = app_->authorization;
    const std::string firstKey = app_->DesKey();

    const Exchange signIn = app_->Post(kPhoneLogin, PhoneLoginBody("device-1", kPhone, code));
    // Still RSA although a key is held.
    EXPECT_TRUE(signIn.sentWithRsa);
    ASSERT_EQ(signIn.Code(), 0);
    EXPECT_EQ(signIn.answer.at("data").at("phone_number"), kPhone);
    EXPECT_FALSE(signIn.answer.at("data").contains("strategy"));
    EXPECT_TRUE(signIn.keyHandedOut);
    EXPECT_NE(app_->authorization, firstCredential);
    EXPECT_NE(app_->DesKey(), firstKey);

    // An ordinary device sign-in now brings the number too, so it is bound to the account and not
    // merely echoed by the phone sign-in.
    const Exchange later = app_->Post(kDeviceLogin, LoginBody("device-1"));
    EXPECT_EQ(later.answer.at("data").at("phone_number"), kPhone);
}

TEST_F(SignInTest, CodesAreCheckedUsedOnceAndExpireAfterFiveMinutes) {
    struct Case {
        const char* what;
        bool rightCode;
        std::int64_t wait;
        std::int32_t expected;
    };
    // The cases share one server and a clock that only moves forward, but each asks for a new
    // code, so the waits do not add up. A code aged 299 seconds is accepted and one aged 300 is
    // not: the limit itself is already too late.
    for (const Case& c : {Case{"wrong code", false, 0, kAnswerWrongSmsCode},
                          Case{"just in time", true, 299, kAnswerOk},
                          Case{"five minutes late", true, 300, kAnswerSmsCodeExpiredOrUsed}}) {
        SCOPED_TRACE(c.what);
        const std::string code = RequestCode(kPhone);
        now_ += c.wait;
        // The wrong code must differ from the one sent: it is "0000", or "1111" when "0000"
        // happens to be the real code.
        const std::string sent = c.rightCode ? code : (code == "0000" ? "1111" : "0000");
        EXPECT_EQ(app_->Post(kPhoneLogin, PhoneLoginBody("device-1", kPhone, sent)).Code(),
                  c.expected);
    }

    // No time passes between the two sign-ins, so the second refusal comes from the code having
    // been used, not from its age.
    const std::string code = RequestCode(kPhone);
    EXPECT_EQ(app_->Post(kPhoneLogin, PhoneLoginBody("device-1", kPhone, code)).Code(), kAnswerOk);
    EXPECT_EQ(app_->Post(kPhoneLogin, PhoneLoginBody("device-1", kPhone, code)).Code(),
              kAnswerSmsCodeExpiredOrUsed);
}

TEST_F(SignInTest, AFailedSignInKeepsTheSessionAndIsAnsweredWithTheHeldKey) {
    const std::string credential = app_->authorization;
    // No code was requested for this number, so whatever four digits are sent count as wrong.
    const Exchange failed = app_->Post(kPhoneLogin, PhoneLoginBody("device-1", kPhone, "1234"));
    EXPECT_FALSE(failed.keyHandedOut);
    // The bytes received differ from the text read out of them, so the answer was encrypted. No
    // new key came with it, which leaves the one already held.
    EXPECT_NE(failed.rawAnswer, failed.answerText);
    EXPECT_EQ(failed.Code(), kAnswerWrongSmsCode);
    EXPECT_EQ(app_->authorization, credential);
}

TEST_F(SignInTest, SmsCodesGoOnlyToElevenDigitNumbers) {
    // One digit short, one digit too many, the right length with a letter in it, and empty.
    for (const char* phone : {"1380000000", "138000000000", "1380000000a", ""}) {
        SCOPED_TRACE(phone);
        EXPECT_EQ(app_->Post(kSmsCode, SmsCodeBody(phone)).Code(), kAnswerBadPhoneNumber);
        // A refused number gets no message either: an empty string means nothing was sent to it.
        EXPECT_EQ(LastSmsSentTo(phone), "");
    }
    // A well-formed number is still unknown here until a code has been requested for it.
    EXPECT_EQ(app_->Get("/dev/sms-code?phone=13900000000").first, 404);
}

TEST_F(SignInTest, OneKeySignInMapsTheCarrierTokenBackToItsNumber) {
    const Exchange signIn =
        app_->Post(kOneClick, OneClickBody("device-1", "zephyl-dev-carrier:13900000000"));
    EXPECT_TRUE(signIn.sentWithRsa);
    ASSERT_EQ(signIn.Code(), 0);
    EXPECT_EQ(signIn.answer.at("data").at("phone_number"), "13900000000");
    EXPECT_TRUE(signIn.keyHandedOut);

    // Each token spoils a part of the prefix-colon-number form: nothing at all, the number alone,
    // the prefix alone, and a foreign prefix.
    for (const char* token : {"", "13900000000", "zephyl-dev-carrier:", "other:13900000000"}) {
        SCOPED_TRACE(token);
        EXPECT_EQ(app_->Post(kOneClick, OneClickBody("device-1", token)).Code(),
                  kAnswerUnknownCarrierToken);
    }
}

TEST_F(SignInTest, ANumberLeadsToItsOwnerFromAnyDevice) {
    const Exchange owner =
        app_->Post(kOneClick, OneClickBody("device-1", "zephyl-dev-carrier:13900000000"));
    // A second client with its own session stands for the other phone.
    auto otherApp = NewApp();
    const Exchange otherDevice = otherApp->Post(kDeviceLogin, LoginBody("device-2"));
    // Until the number is used there, device-2 has an account of its own, which the one-key
    // sign-in then gives up for the owner's.
    EXPECT_NE(otherDevice.answer.at("data").at("account_id"),
              owner.answer.at("data").at("account_id"));

    const Exchange sameNumber =
        otherApp->Post(kOneClick, OneClickBody("device-2", "zephyl-dev-carrier:13900000000"));
    EXPECT_EQ(sameNumber.answer.at("data").at("account_id"),
              owner.answer.at("data").at("account_id"));
    // From then on the second device signs in as that user.
    EXPECT_EQ(
        otherApp->Post(kDeviceLogin, LoginBody("device-2")).answer.at("data").at("account_id"),
        owner.answer.at("data").at("account_id"));
}

TEST_F(SignInTest, ANicknameGivenToAUserComesWithItsNextSignIn) {
    const Json first = app_->Post(kDeviceLogin, LoginBody("device-1")).answer.at("data");
    EXPECT_FALSE(first.contains("nickname"));
    EXPECT_EQ(app_->Get("/dev/account-id?device=device-1"),
              std::make_pair(200, first.at("account_id").get<std::string>()));

    // The name is set from outside the app's session, so the app learns it only when it signs in
    // again.
    EXPECT_EQ(app_->PostRaw("/dev/nickname?device=device-1", R"({"nickname":"小满"})", {}).status,
              204);
    const Json named = app_->Post(kDeviceLogin, LoginBody("device-1")).answer.at("data");
    EXPECT_EQ(named.at("nickname"), "小满");
    EXPECT_EQ(named.at("account_id"), first.at("account_id"));

    // A missing body, an empty name and a name that is not a string are all bad requests. An
    // unknown device gets 404 instead, even with a valid name.
    for (const char* body : {"", R"({"nickname":""})", R"({"nickname":7})"})
        EXPECT_EQ(app_->PostRaw("/dev/nickname?device=device-1", body, {}).status, 400) << body;
    EXPECT_EQ(app_->PostRaw("/dev/nickname?device=nobody", R"({"nickname":"x"})", {}).status, 404);
    EXPECT_EQ(app_->Get("/dev/account-id?device=nobody").first, 404);
}

TEST_F(SignInTest, ASignInBodyWithoutADeviceIsRefused) {
    Json body = LoginBody("");
    EXPECT_EQ(app_->Post(kDeviceLogin, body).Code(), kAnswerBadBody);
    // The gaid alone is enough to identify a device when the identifier given to LoginBody is
    // empty.
    body["device_info"]["gaid"] = "oaid-1";
    EXPECT_EQ(app_->Post(kDeviceLogin, body).Code(), kAnswerOk);
}

}  // namespace
}  // namespace zephyl::devserver
