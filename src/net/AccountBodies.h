#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonFwd.h"

namespace zephyl {

// The request bodies of the account service, member by member in wire order. Pure functions:
// where the values come from (the device, the store, the host) is the caller's business.

// The build's channel identifier and the app's package name, sent in sign-in bodies.
inline constexpr std::string_view kChannelId = "InternalAudit";
inline constexpr std::string_view kPackageName = "org.zephylime.zephylime";

// What the common sign-in body says about the device, already resolved for the platform.
struct LoginDevice {
    std::string brand;          // the device model name
    std::string gaid;           // the OAID on Android, else empty
    std::string android_id;     // the host's Android ID on Android, else the platform's device id
    std::string osDescription;  // decides os_type
    std::string appVersion;
};

// The common sign-in body: device_info, channel and package, os_type, source_type, app_ver.
json::Json LoginBaseInfo(const LoginDevice& device);

// 1 for an operating system described as "Android…", 2 for "iPhone…" or "Mac…", 3 otherwise.
int OsTypeOf(std::string_view osDescription);

// The one-key sign-in: the common body plus the carrier provider and its token.
json::Json OneClickLoginBody(json::Json loginBase, std::string_view sdkToken);
// The phone sign-in: the common body plus the number, the SMS provider, the channel (kept at its
// place in the common body) and the code as typed.
json::Json PhoneLoginBody(json::Json loginBase, std::string_view phoneNumber,
                          std::string_view captcha);
// The SMS code request for a number.
json::Json CaptchaBody(std::string_view mobilePhoneNumber);
// The questionnaire's profile update; `honey.gender` is the other sex (0 for a male user, else 1).
json::Json QuestionnaireUpdateBody(int gender, std::string_view birthday,
                                   const std::vector<std::string>& personality);
// The heartbeat value's profile update, the value as its decimal text.
json::Json HeartbeatUpdateBody(std::string_view intimacy);
// The membership-status query: a value without members, sent as the empty text.
json::Json MembershipStatusBody();

}  // namespace zephyl
