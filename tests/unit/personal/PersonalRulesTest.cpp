#include <gtest/gtest.h>

#include <string>

#include "platform/json/Json.h"
#include "screens/personal/PersonalRules.h"

namespace zephyl {
namespace {

TEST(PersonalRulesTest, TheNameIsTheNicknameElseThePhoneNumberElseTheAccountId) {
    struct Case {
        const char* record;
        const char* name;
        const char* uid;
    };
    const Case cases[] = {
        {R"({"account_id":"100001","phone_number":"13800138000","nickname":"小满"})", "小满",
         "UID ：100001"},
        // A member that is there wins even when empty: the server sent it.
        {R"({"nickname":"","phone_number":"13800138000","account_id":"100001"})", "",
         "UID ：100001"},
        {R"({"phone_number":"13800138000","account_id":"100001"})", "13800138000", "UID ：100001"},
        {R"({"account_id":"100001","myself":{"gender":1}})", "100001", "UID ：100001"},
        // An id sent as a number is shown as its digits, a null one as nothing.
        {R"({"account_id":100002})", "100002", "UID ：100002"},
        {R"({"account_id":null})", "", "UID ："},
        {R"({})", "", "UID ："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const json::Json record = *json::Parse(c.record);
        EXPECT_EQ(DisplayName(record), c.name);
        EXPECT_EQ(UidLine(record), c.uid);
    }
}

TEST(PersonalRulesTest, TheVersionFollowsItsLabelWithoutABlank) {
    EXPECT_EQ(VersionText("1.0.0"), "当前版本1.0.0");
    EXPECT_EQ(VersionText(""), "当前版本");
}

}  // namespace
}  // namespace zephyl
