#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace zephyl::devserver {

class StateStore;

// A sign-in's credential and the AES key handed out with it.
struct Session {
    std::string authorization;  // "Bearer …", the answer's "Authorization" header
    std::string aesKey;
};

// Whoever an "Authorization" request header names.
struct Caller {
    std::int64_t userId = 0;
    std::optional<std::string> aesKey;  // the key handed out with this credential in this run
};

// The user a call's credential names, none for an unknown one.
inline std::optional<std::int64_t> UserOf(const std::optional<Caller>& caller) {
    return caller ? std::optional<std::int64_t>(caller->userId) : std::nullopt;
}

// Credentials are kept in the state store only as SHA-256 digests, so the database holds nothing
// that signs anyone in. AES keys are kept in memory only, like the app's: after a restart of the
// server a client has to sign in again before it can use AES, which the app does on every start.
class Sessions {
public:
    explicit Sessions(StateStore& store) : store_(store) {}

    Session Start(std::int64_t userId);
    // nullopt for a missing or unknown credential.
    std::optional<Caller> Find(const std::string& authorization);

private:
    StateStore& store_;
    std::mutex mutex_;
    std::map<std::string, std::string> keysByDigest_;
};

}  // namespace zephyl::devserver
