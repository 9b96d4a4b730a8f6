#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zephyl::devserver {

class KeyStore;

struct OpenedBody {
    std::string text;            // JSON text, or empty for a body without members
    bool withCallerKey = false;  // AES under the caller's key, rather than RSA
};

// The server's side of the body encryption. A request body is Base64 of either one RSA block
// under the server's public key or AES-ECB under the key the caller was handed; answers go back
// AES-encrypted under the caller's key, and new keys go out RSA-encrypted for the app.
class Envelope {
public:
    explicit Envelope(const KeyStore& keys) : keys_(keys) {}

    // The plain text of an encrypted request body, or nullopt when it is not one. On the sign-in
    // paths (`rsaOnly`) only RSA is accepted. Elsewhere the caller's key is tried first and RSA
    // after it, since a client that has not been handed a key in its current run still encrypts
    // with RSA. A candidate counts only if it reads as a JSON object or as the empty text (a body
    // without members), which tells the two ciphers apart where their lengths could match.
    std::optional<OpenedBody> Open(std::string_view body, bool rsaOnly,
                                   const std::optional<std::string>& callerKey) const;

    // Base64 of the AES encryption of `text` under `key`.
    std::string Seal(std::string_view text, const std::string& key) const;

    // The "x-hlmci" header value that hands `key` to the app.
    std::string HandOut(const std::string& key) const;

private:
    std::optional<std::string> OpenWithAes(std::string_view body, const std::string& key) const;
    std::optional<std::string> OpenWithRsa(std::string_view body) const;

    const KeyStore& keys_;
};

}  // namespace zephyl::devserver
