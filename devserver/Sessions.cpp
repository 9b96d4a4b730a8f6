/*
 * Issues a random credential with an AES key at sign-in and later resolves the credential back to
 * its user. Both directions hash the whole header value, "Bearer " included, and that digest is
 * the key to the store and to the in-memory map. The mutex guards the map alone.
 */
#include "Sessions.h"

#include "Secrets.h"
#include "StateStore.h"

namespace zephyl::devserver {
namespace {

constexpr std::size_t kCredentialBytes = 32;
constexpr std::size_t kAesKeyLength = 32;  // AES-256

}  // namespace

Session Sessions::Start(std::int64_t userId) {
    Session session{"Bearer " + RandomHex(kCredentialBytes), RandomAlphanumeric(kAesKeyLength)};
    const std::string digest = Sha256Hex(session.authorization);
    store_.SaveCredential(digest, userId);
    std::lock_guard lock(mutex_);
    keysByDigest_[digest] = session.aesKey;
    return session;
}

std::optional<Caller> Sessions::Find(const std::string& authorization) {
    if (authorization.empty()) return std::nullopt;
    const std::string digest = Sha256Hex(authorization);
    const std::optional<std::int64_t> userId = store_.UserForCredential(digest);
    if (!userId) return std::nullopt;
    // The user is known even when the map has no key for this digest; aesKey then stays empty.
    Caller caller{*userId, std::nullopt};
    std::lock_guard lock(mutex_);
    if (auto found = keysByDigest_.find(digest); found != keysByDigest_.end())
        caller.aesKey = found->second;
    return caller;
}

}  // namespace zephyl::devserver
