/*
 * Builds the JSON bodies of the account requests from values passed in, without reading shared
 * state. LoginBaseInfo makes the common part, which the one-key and phone sign-ins take and
 * extend; the other bodies stand alone.
 */
#include "net/AccountBodies.h"

#include "platform/json/Json.h"

namespace zephyl {

using json::Json;

namespace {
constexpr std::string_view kOneKeyProvider = "创蓝闪验";
constexpr std::string_view kSmsProvider = "创蓝短信";
}  // namespace

// The prefixes are case-sensitive: "Mac OS X" gives 2, while "mac" and an empty text give 3.
int OsTypeOf(std::string_view osDescription) {
    if (osDescription.starts_with("Android")) return 1;
    if (osDescription.starts_with("iPhone") || osDescription.starts_with("Mac")) return 2;
    return 3;
}

Json LoginBaseInfo(const LoginDevice& device) {
    Json body = Json::object();
    body["device_info"] = Json::object({
        {"brand", device.brand},
        {"idfa", ""},
        {"gaid", device.gaid},
        {"android_id", device.android_id},
        {"client_mark", ""},
    });
    body["channel_id"] = kChannelId;
    // Members without a value are sent as empty texts, not left out.
    body["ad_channel"] = "";
    body["media_id"] = "";
    body["agent_account_id"] = "";
    body["ancestor_account_id"] = "";
    body["package_name"] = kPackageName;
    body["os_type"] = OsTypeOf(device.osDescription);
    body["source_type"] = 1;
    body["app_ver"] = device.appVersion;
    return body;
}

// The base is taken by value, so a caller that passes a copy can reuse its own for another
// sign-in.
Json OneClickLoginBody(Json loginBase, std::string_view sdkToken) {
    loginBase["sdk_type"] = kOneKeyProvider;
    loginBase["sdk_token"] = sdkToken;
    return loginBase;
}

Json PhoneLoginBody(Json loginBase, std::string_view phoneNumber, std::string_view captcha) {
    loginBase["phone_number"] = phoneNumber;
    loginBase["service_channel"] = kSmsProvider;
    loginBase["channel_id"] = kChannelId;
    loginBase["captcha"] = captcha;
    return loginBase;
}

Json CaptchaBody(std::string_view mobilePhoneNumber) {
    Json body = Json::object();
    body["mobile_phone_number"] = mobilePhoneNumber;
    body["service_channel"] = kSmsProvider;
    body["channel_id"] = kChannelId;
    body["type"] = "login";
    return body;
}

Json QuestionnaireUpdateBody(int gender, std::string_view birthday,
                             const std::vector<std::string>& personality) {
    Json body = Json::object();
    body["myself"] =
        Json::object({{"gender", gender}, {"birthday", birthday}, {"personality", personality}});
    // The range of gender is not checked: 1 gives 0, and any other number, not just 0, gives 1.
    body["honey"] = Json::object({{"gender", gender == 1 ? 0 : 1}});
    body["intimacy"] = "0";
    return body;
}

Json HeartbeatUpdateBody(std::string_view intimacy) {
    Json body = Json::object();
    body["intimacy"] = intimacy;
    return body;
}

// A default-constructed value is null, which differs from the empty object that Json::object()
// would give.
Json MembershipStatusBody() { return Json(); }

}  // namespace zephyl
