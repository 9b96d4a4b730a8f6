#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace zephyl::devserver {

// A user as the answers show it. Profile parts are kept as the JSON texts the app sent.
struct User {
    std::int64_t id = 0;
    std::string accountId;
    std::optional<std::string> nickname;
    std::optional<std::string> phoneNumber;
    std::optional<std::string> myself;
    std::optional<std::string> honey;
    std::optional<std::string> intimacy;
    std::optional<std::int64_t> expireTime;  // membership end, seconds since the epoch
    std::optional<std::string> agreementInfo;
};

struct ProfileUpdate {
    std::optional<std::string> myself;
    std::optional<std::string> honey;
    std::optional<std::string> intimacy;
    // The whole body as it arrived and its cipher, kept in the user's log of updates.
    std::string received;
    bool receivedWithAes = false;
};

struct LoggedUpdate {
    std::string body;
    bool withAes = false;
};

// An order as placed; paid once the simulated payment provider was told so.
struct Order {
    std::string outTradeNo;
    std::int64_t userId = 0;
    std::string productId;
    std::int32_t merchantType = 0;
    std::optional<std::int64_t> paidAt;
};

enum class SmsCodeCheck { Accepted, Wrong, ExpiredOrUsed };

// The server's state in SQLite (state.sqlite3 in the data folder, 0600): users, the devices and
// phone numbers that lead to them, digests of the credentials handed out, the last SMS code of
// each number, every profile update each user sent, the nicknames given to users, and the orders
// with their payments; a user's
// membership end and renewal agreement sit with the user. Every change is committed when it is
// made. Safe to call from the HTTP server's worker threads: calls are serialised.
class StateStore {
public:
    // Throws std::runtime_error naming the file.
    static std::unique_ptr<StateStore> Open(const std::filesystem::path& dataDir);
    ~StateStore();
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;

    // The user of this device, made on its first sign-in.
    std::int64_t UserForDevice(const std::string& deviceId);
    // The user the device leads to, without making one.
    std::optional<std::int64_t> KnownUserForDevice(const std::string& deviceId);
    // The user who owns `phoneNumber`. A number nobody owns yet goes to the device's user when
    // that user has none, otherwise to a new user. The device then leads to that user.
    std::int64_t UserForPhone(const std::string& phoneNumber, const std::string& deviceId);
    User LoadUser(std::int64_t userId);

    void SaveCredential(const std::string& credentialDigest, std::int64_t userId);
    std::optional<std::int64_t> UserForCredential(const std::string& credentialDigest);

    // Replaces any earlier code of the number.
    void SaveSmsCode(const std::string& phoneNumber, const std::string& code,
                     std::int64_t expiresAt);
    // A right code that has not expired is accepted once; a wrong one leaves the code as it is.
    SmsCodeCheck UseSmsCode(const std::string& phoneNumber, const std::string& code,
                            std::int64_t now);
    std::optional<std::string> LastSmsCode(const std::string& phoneNumber);

    // Stores the parts sent (a part not sent keeps its value) and logs the update.
    void UpdateProfile(std::int64_t userId, const ProfileUpdate& update);
    // The user's profile updates as they arrived, oldest first.
    std::vector<LoggedUpdate> ProfileUpdates(std::int64_t userId);
    // A name for the user, as an operator of the production server may give one; the user record
    // carries it from then on. Replaces any earlier one.
    void SetNickname(std::int64_t userId, const std::string& nickname);
    void SetMembership(std::int64_t userId, std::int64_t expireTime,
                       const std::optional<std::string>& agreementInfo);

    void SaveOrder(const Order& order);
    std::optional<Order> FindOrder(const std::string& outTradeNo);
    // The user's most recent order of the product, paid or not.
    std::optional<Order> LatestOrder(std::int64_t userId, const std::string& productId);
    // Marks the order paid and, in the same transaction, extends the user's membership by
    // `seconds` from its end or from `now`, whichever is later, and records `agreementInfo` as
    // the renewal agreement when given. False, changing nothing, when it was paid already.
    bool PayOrder(const std::string& outTradeNo, std::int64_t now, std::int64_t seconds,
                  const std::optional<std::string>& agreementInfo);
    // Removes the user's renewal agreement; the membership runs to its end.
    void RemoveAgreement(std::int64_t userId);

private:
    class Statement;
    StateStore(sqlite3* database, std::filesystem::path file);
    std::int64_t CreateUser();
    void LinkDevice(const std::string& deviceId, std::int64_t userId);
    void Execute(const char* sql);
    [[noreturn]] void Fail();

    std::mutex mutex_;
    sqlite3* database_;
    std::filesystem::path file_;
};

}  // namespace zephyl::devserver
