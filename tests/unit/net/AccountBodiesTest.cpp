#include <gtest/gtest.h>

#include <stdexcept>

#include "net/AccountAnswer.h"
#include "net/AccountBodies.h"
#include "platform/json/Json.h"

namespace zephyl {
namespace {

using json::Json;
using json::Serialize;

LoginDevice Device() { return {"Pixel 7", "oaid-1", "android-1", "Android OS 14", "0.1.0"}; }

constexpr const char* kLoginBase =
    R"({"device_info":{"brand":"Pixel 7","idfa":"","gaid":"oaid-1","android_id":"android-1","client_mark":""},)"
    R"("channel_id":"InternalAudit","ad_channel":"","media_id":"","agent_account_id":"","ancestor_account_id":"",)"
    R"("package_name":"org.zephylime.zephylime","os_type":1,"source_type":1,"app_ver":"0.1.0"})";

TEST(AccountBodiesTest, TheCommonSignInBodyHasItsMembersInWireOrder) {
    EXPECT_EQ(Serialize(LoginBaseInfo(Device())), kLoginBase);
}

TEST(AccountBodiesTest, OsTypeFollowsTheStartOfTheSystemDescription) {
    EXPECT_EQ(OsTypeOf("Android OS 14 / API-34"), 1);
    EXPECT_EQ(OsTypeOf("iPhone OS 17"), 2);
    EXPECT_EQ(OsTypeOf("Mac OS X 14.2"), 2);
    EXPECT_EQ(OsTypeOf("Windows 11  (10.0.22631) 64bit"), 3);
    EXPECT_EQ(OsTypeOf("android"), 3);
}

TEST(AccountBodiesTest, SignInBodiesAddTheirMembersAfterTheCommonOnes) {
    const std::string base(kLoginBase);
    const std::string open = base.substr(0, base.size() - 1);
    EXPECT_EQ(Serialize(OneClickLoginBody(LoginBaseInfo(Device()), "tok")),
              open + R"(,"sdk_type":"创蓝闪验","sdk_token":"tok"})");
    // The channel is written again but keeps its place: it appears once.
    EXPECT_EQ(
        Serialize(PhoneLoginBody(LoginBaseInfo(Device()), "13800138000", "1234")),
        open + R"(,"phone_number":"13800138000","service_channel":"创蓝短信","captcha":"1234"})");
}

TEST(AccountBodiesTest, TheOtherAccountBodies) {
    EXPECT_EQ(
        Serialize(CaptchaBody("13800138000")),
        R"({"mobile_phone_number":"13800138000","service_channel":"创蓝短信","channel_id":"InternalAudit","type":"login"})");
    EXPECT_EQ(
        Serialize(QuestionnaireUpdateBody(0, "1999-03-07", {"温柔", "幽默"})),
        R"({"myself":{"gender":0,"birthday":"1999-03-07","personality":["温柔","幽默"]},"honey":{"gender":1},"intimacy":"0"})");
    EXPECT_EQ(
        Serialize(QuestionnaireUpdateBody(1, "2000-12-31", {})),
        R"({"myself":{"gender":1,"birthday":"2000-12-31","personality":[]},"honey":{"gender":0},"intimacy":"0"})");
    EXPECT_EQ(Serialize(HeartbeatUpdateBody("75")), R"({"intimacy":"75"})");
    EXPECT_EQ(Serialize(MembershipStatusBody()), "");
}

TEST(AccountAnswerTest, CodeIsRead32BitsWideAndMustBeAnInteger) {
    EXPECT_EQ(ReadCode(ParseAnswer(R"({"code":0,"data":{}})")), 0);
    EXPECT_EQ(ReadCode(ParseAnswer(R"({"code":-3})")), -3);
    EXPECT_EQ(ReadCode(ParseAnswer(R"({"code":4294967297})")), 1);
    for (const char* answer :
         {R"({"data":{}})", R"({"code":"0"})", R"({"code":0.0})", R"([0])", R"({"code":null})"})
        EXPECT_THROW(ReadCode(ParseAnswer(answer)), std::runtime_error) << answer;
    EXPECT_THROW(ParseAnswer("<html>502</html>"), std::runtime_error);
}

}  // namespace
}  // namespace zephyl
