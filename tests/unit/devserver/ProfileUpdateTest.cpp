#include <gtest/gtest.h>

#include "AccountPaths.h"
#include "AccountService.h"
#include "DevServerFixture.h"

namespace zephyl::devserver {
namespace {

using json::Json;

Json QuestionnaireBody(int gender, const char* birthday) {
    Json body = Json::object();
    body["myself"] = Json{{"gender", gender}, {"birthday", birthday}, {"personality", {"温柔"}}};
    // The other side gets the opposite value: 1 gives 0 and 0 gives 1, so callers should pass only
    // those two.
    body["honey"] = Json{{"gender", 1 - gender}};
    body["intimacy"] = "0";
    return body;
}

class ProfileUpdateTest : public DevServerFixture {
protected:
    void SetUp() override {
        DevServerFixture::SetUp();
        StartServer();
        app_ = NewApp();
        ASSERT_EQ(app_->Post(kDeviceLogin, LoginBody("device-1")).Code(), 0);
    }

    // What the development endpoint lists for a device: status and the parsed array.
    std::pair<int, Json> UpdatesOf(const std::string& device) {
        const auto [status, text] = app_->Get("/dev/profile-updates?device=" + device);
        // The text is parsed only for status 200; otherwise the second value is null and the
        // status tells the caller why.
        return {status, status == 200 ? Json::parse(text) : Json()};
    }
    // AES is the default because a signed-in client holds a key; an update sent after a restart
    // has to name RSA.
    static Json Logged(const Json& body, const char* cipher = "AES") {
        return Json{{"cipher", cipher}, {"body", body}};
    }

    std::unique_ptr<AppLikeClient> app_;
};

TEST_F(ProfileUpdateTest, EveryAcceptedUpdateIsKeptAsItArrivedOldestFirst) {
    // A known device without updates gets 200 and an empty array, unlike an unknown device, which
    // gets 404.
    EXPECT_EQ(UpdatesOf("device-1"), std::make_pair(200, Json::array()));

    ASSERT_EQ(app_->Post(kUserUpdate, QuestionnaireBody(1, "1998-07-05")).Code(), kAnswerOk);
    ASSERT_EQ(app_->Post(kUserUpdate, Json{{"intimacy", "40"}}).Code(), kAnswerOk);
    // A refused body changes nothing and is not listed.
    ASSERT_EQ(app_->Post(kUserUpdate, Json{{"myself", "male"}}).Code(), kAnswerBadBody);
    // Sent after the refused body to show that the refusal did not stop the log: the list holds
    // the full profile, 40 and 41, with no gap or entry for "male".
    ASSERT_EQ(app_->Post(kUserUpdate, Json{{"intimacy", "41"}}).Code(), kAnswerOk);

    const auto [status, updates] = UpdatesOf("device-1");
    ASSERT_EQ(status, 200);
    EXPECT_EQ(updates,
              Json::array({Logged(QuestionnaireBody(1, "1998-07-05")),
                           Logged(Json{{"intimacy", "40"}}), Logged(Json{{"intimacy", "41"}})}));
    // The members keep the order they were sent in.
    EXPECT_EQ(json::Serialize(updates[0]["body"]),
              json::Serialize(QuestionnaireBody(1, "1998-07-05")));
}

TEST_F(ProfileUpdateTest, UpdatesAreListedPerUserAndNotForAnUnknownDevice) {
    auto other = NewApp();
    ASSERT_EQ(other->Post(kDeviceLogin, LoginBody("device-2")).Code(), 0);
    ASSERT_EQ(other->Post(kUserUpdate, QuestionnaireBody(0, "2001-11-23")).Code(), kAnswerOk);

    // The update sent by device-2 must not appear here, although both devices use the same server
    // and store.
    EXPECT_EQ(UpdatesOf("device-1"), std::make_pair(200, Json::array()));
    EXPECT_EQ(UpdatesOf("device-2").second,
              Json::array({Logged(QuestionnaireBody(0, "2001-11-23"))}));
    EXPECT_EQ(UpdatesOf("device-3").first, 404);
    // Asking does not make a user for the device.
    EXPECT_FALSE(Store().KnownUserForDevice("device-3"));
}

TEST_F(ProfileUpdateTest, ALaterSignInShowsTheLastProfileSentAndTheLogKeepsEachCipher) {
    ASSERT_EQ(app_->Post(kUserUpdate, QuestionnaireBody(0, "1990-01-01")).Code(), kAnswerOk);
    // Differs from the first profile in gender and birthday, so the sign-in below shows which of
    // the two was kept.
    ASSERT_EQ(app_->Post(kUserUpdate, QuestionnaireBody(1, "1998-07-05")).Code(), kAnswerOk);

    // A new run of the app holds no key yet: its update comes with RSA.
    app_->Restart();
    ASSERT_EQ(app_->Post(kUserUpdate, Json{{"intimacy", "9"}}).Code(), kAnswerOk);
    const Exchange again = app_->Post(kDeviceLogin, LoginBody("device-1"));
    ASSERT_EQ(again.Code(), 0);
    // The update in between sent only the intimacy, so the second profile must still be there
    // unchanged.
    EXPECT_EQ(again.answer.at("data").at("myself"), QuestionnaireBody(1, "1998-07-05")["myself"]);
    EXPECT_EQ(UpdatesOf("device-1").second.back(), Logged(Json{{"intimacy", "9"}}, "RSA"));
}

}  // namespace
}  // namespace zephyl::devserver
