/*
 * Turns parsed request bodies into answers: each call checks its input, returns a Failure at the
 * first thing that does not fit, and only then goes to the store. The three sign-ins find a user
 * ID in different ways and all finish in SignedIn, which loads the user and marks the answer for a
 * session. A code must have been saved by ObtainSmsCode before LoginByPhone can have it accepted.
 */
#include "AccountService.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "Secrets.h"
#include "StateStore.h"

namespace zephyl::devserver {
namespace {

using json::Json;

constexpr std::size_t kPhoneNumberLength = 11;
constexpr std::size_t kSmsCodeLength = 4;
// Gender of a user who has not answered the questionnaire yet.
constexpr int kGenderNotChosen = 2;

// A member of another JSON type counts as missing, so callers have one case to handle and get() is
// reached only for strings.
std::optional<std::string> StringMember(const Json& object, std::string_view name) {
    const Json* member = json::Member(object, name);
    if (member == nullptr || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

// Only digits, so the number can be printed and stored as it stands.
bool IsPhoneNumber(const std::string& text) {
    // The length is in bytes. The lambda takes unsigned char because isdigit is undefined for
    // negative values, which the bytes of non-ASCII text can be where char is signed.
    return text.size() == kPhoneNumberLength &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Optional fields are left out rather than sent as null. The profile parts are stored as JSON text
// and parsed back here, so text that is not valid JSON in the store makes this throw.
Json UserRecord(const User& user) {
    Json record = Json::object();
    record["account_id"] = user.accountId;
    if (user.nickname) record["nickname"] = *user.nickname;
    if (user.phoneNumber) record["phone_number"] = *user.phoneNumber;
    record["myself"] = user.myself ? Json::parse(*user.myself) : Json{{"gender", kGenderNotChosen}};
    if (user.honey) record["honey"] = Json::parse(*user.honey);
    if (user.intimacy) record["intimacy"] = Json::parse(*user.intimacy);
    // The app takes the one-key road while the user has no number on record.
    if (!user.phoneNumber) record["strategy"] = Json{{"is_need_one_click_login", true}};
    return record;
}

}  // namespace

// An android_id that is missing, empty or not a string falls through to gaid; with neither usable
// the sign-in is refused before any user is looked up.
std::optional<std::string> DeviceOf(const Json& body) {
    const Json* info = json::Member(body, "device_info");
    if (info == nullptr || !info->is_object()) return std::nullopt;
    for (const char* name : {"android_id", "gaid"})
        if (std::optional<std::string> id = StringMember(*info, name); id && !id->empty())
            return id;
    return std::nullopt;
}

Answer Failure(std::int32_t code, std::string message) {
    Answer answer;
    answer.code = code;
    answer.message = std::move(message);
    return answer;
}

// signedIn is left out on purpose of the wire format: it is for the server's session handling, not
// for the app.
Json ShapeOf(const Answer& answer) {
    Json shape = Json::object();
    shape["code"] = answer.code;
    shape["msg"] = answer.message;
    shape["data"] = answer.data;
    return shape;
}

AccountService::AccountService(StateStore& store, Clock clock, SmsOutbox smsOutbox)
    : store_(store), clock_(std::move(clock)), smsOutbox_(std::move(smsOutbox)) {}

// Reads the record after the store has settled the user, so a number linked during the sign-in
// already shows in the answer.
Answer AccountService::SignedIn(std::int64_t userId) {
    Answer answer;
    answer.data = UserRecord(store_.LoadUser(userId));
    answer.signedIn = userId;
    return answer;
}

Answer AccountService::LoginByDevice(const Json& body) {
    const std::optional<std::string> device = DeviceOf(body);
    if (!device) return Failure(kAnswerBadBody, "device_info names no device");
    return SignedIn(store_.UserForDevice(*device));
}

Answer AccountService::LoginOneClick(const Json& body) {
    const std::optional<std::string> device = DeviceOf(body);
    if (!device) return Failure(kAnswerBadBody, "device_info names no device");
    const std::optional<std::string> token = StringMember(body, "sdk_token");
    // The prefix test must come first: it proves the token is long enough for substr, which throws
    // when its start lies past the end. What follows the prefix must be exactly 11 digits.
    if (!token || !token->starts_with(kCarrierTokenPrefix) ||
        !IsPhoneNumber(token->substr(kCarrierTokenPrefix.size())))
        return Failure(kAnswerUnknownCarrierToken, "sdk_token is not a carrier token");
    return SignedIn(store_.UserForPhone(token->substr(kCarrierTokenPrefix.size()), *device));
}

Answer AccountService::LoginByPhone(const Json& body) {
    const std::optional<std::string> device = DeviceOf(body);
    if (!device) return Failure(kAnswerBadBody, "device_info names no device");
    const std::optional<std::string> phone = StringMember(body, "phone_number");
    if (!phone || !IsPhoneNumber(*phone))
        return Failure(kAnswerBadPhoneNumber, "phone_number is not an 11-digit number");
    const std::optional<std::string> code = StringMember(body, "captcha");
    // A missing captcha goes to the store as empty text, so it is judged like any other code. This
    // runs after the device and number checks, so a malformed request never reaches the stored
    // code, and a user is looked up only once the code is accepted.
    switch (store_.UseSmsCode(*phone, code.value_or(""), clock_())) {
        case SmsCodeCheck::Wrong:
            return Failure(kAnswerWrongSmsCode, "wrong SMS code");
        case SmsCodeCheck::ExpiredOrUsed:
            return Failure(kAnswerSmsCodeExpiredOrUsed, "SMS code expired or already used");
        case SmsCodeCheck::Accepted:
            break;
    }
    return SignedIn(store_.UserForPhone(*phone, *device));
}

Answer AccountService::ObtainSmsCode(const Json& body) {
    const std::optional<std::string> phone = StringMember(body, "mobile_phone_number");
    if (!phone || !IsPhoneNumber(*phone))
        return Failure(kAnswerBadPhoneNumber, "mobile_phone_number is not an 11-digit number");
    const std::string code = RandomDigits(kSmsCodeLength);
    // The expiry is an absolute time: with the clock at 1000 the code is saved with 1300. It is
    // saved before it is sent, so a code that reaches the user is already known to the store. The
    // answer does not contain it.
    store_.SaveSmsCode(*phone, code, clock_() + kSmsCodeLifetimeSeconds);
    smsOutbox_(*phone, code);
    return Answer{};
}

Answer AccountService::UpdateUser(std::optional<std::int64_t> userId, const Json& body,
                                  bool withAes) {
    if (!userId) return Failure(kAnswerUnknownCredential, "unknown credential");
    ProfileUpdate update;
    const Json* myself = json::Member(body, "myself");
    const Json* honey = json::Member(body, "honey");
    const Json* intimacy = json::Member(body, "intimacy");
    // All parts are checked before any is stored, so a body with one bad part changes nothing.
    // Absent parts are allowed and stay unset in the update.
    if ((myself && !myself->is_object()) || (honey && !honey->is_object()) ||
        (intimacy && !intimacy->is_string()))
        return Failure(kAnswerBadBody, "myself and honey must be objects, intimacy a string");
    if (myself) update.myself = json::Serialize(*myself);
    if (honey) update.honey = json::Serialize(*honey);
    // Serialising keeps the quotes around the string, so the text abc is stored as "abc" in quotes
    // and UserRecord can parse it like the two objects.
    if (intimacy) update.intimacy = json::Serialize(*intimacy);
    update.received = json::Serialize(body);
    update.receivedWithAes = withAes;
    store_.UpdateProfile(*userId, update);
    Answer answer;
    answer.data = UserRecord(store_.LoadUser(*userId));
    return answer;
}

Answer AccountService::MembershipStatus(std::optional<std::int64_t> userId) {
    if (!userId) return Failure(kAnswerUnknownCredential, "unknown credential");
    const User user = store_.LoadUser(*userId);
    Answer answer;
    // The agreement is sent only along with an expiry time; a user without one gets success with
    // an empty data object.
    if (user.expireTime) {
        answer.data["expire_time"] = *user.expireTime;
        if (user.agreementInfo) answer.data["agreement_info"] = Json::parse(*user.agreementInfo);
    }
    return answer;
}

}  // namespace zephyl::devserver
