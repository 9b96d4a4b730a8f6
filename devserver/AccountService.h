#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/json/Json.h"

namespace zephyl::devserver {

class StateStore;

// Non-zero `code` values of the answers (0 is success).
enum AnswerCode : std::int32_t {
    kAnswerOk = 0,
    kAnswerBadBody = 1001,
    kAnswerUnknownCredential = 1002,
    kAnswerWrongSmsCode = 1003,
    kAnswerSmsCodeExpiredOrUsed = 1004,
    kAnswerUnknownCarrierToken = 1005,
    kAnswerBadPhoneNumber = 1006,
};

// The answer of an account call before the envelope: `code`, a message for people reading the
// traffic (the app reads none), `data`, and the user to start a session for when it signed in.
struct Answer {
    std::int32_t code = kAnswerOk;
    std::string message = "ok";
    json::Json data = json::Json::object();
    std::optional<std::int64_t> signedIn;
};

// An answer with a non-zero code and no data.
Answer Failure(std::int32_t code, std::string message);
// The answer as it goes out: {"code":…,"msg":…,"data":{…}}.
json::Json ShapeOf(const Answer& answer);
// The device a sign-in body comes from: its Android ID, else its advertising ID.
std::optional<std::string> DeviceOf(const json::Json& body);

// What the account endpoints do with the bodies the app sends. Bodies arrive decrypted and parsed;
// calls that need a user get the one the credential names, or nullopt for an unknown credential.
class AccountService {
public:
    using Clock = std::function<std::int64_t()>;  // seconds since the epoch
    // The development stand-in for sending an SMS.
    using SmsOutbox = std::function<void(const std::string& phoneNumber, const std::string& code)>;

    static constexpr std::int64_t kSmsCodeLifetimeSeconds = 5 * 60;

    AccountService(StateStore& store, Clock clock, SmsOutbox smsOutbox);

    Answer LoginByDevice(const json::Json& body);
    Answer LoginOneClick(const json::Json& body);
    Answer LoginByPhone(const json::Json& body);
    Answer ObtainSmsCode(const json::Json& body);
    // `withAes`: the body came AES-encrypted rather than with RSA; the update log keeps it.
    Answer UpdateUser(std::optional<std::int64_t> userId, const json::Json& body, bool withAes);
    Answer MembershipStatus(std::optional<std::int64_t> userId);

private:
    Answer SignedIn(std::int64_t userId);

    StateStore& store_;
    Clock clock_;
    SmsOutbox smsOutbox_;
};

// The text the simulated host hands out as its carrier authorisation token for a number.
inline constexpr std::string_view kCarrierTokenPrefix = "zephyl-dev-carrier:";

}  // namespace zephyl::devserver
