#pragma once

#include <stdexcept>
#include <string_view>

namespace zephyl {

// A key setting that would only fail once the app talks to the server. The message is one line
// and never quotes key material.
class KeyCheckError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The smallest modulus the envelope accepts; below it the key is breakable.
inline constexpr int kMinRsaKeyBits = 2048;

// The server's public key setting: readable by the envelope's PEM reader and at least
// kMinRsaKeyBits long. Throws KeyCheckError, or the reader's errors for an unreadable key.
void CheckServerPublicKey(std::string_view pem);

// The app's private key setting: readable, at least kMinRsaKeyBits long, and its private half
// decrypts what its own public half encrypted (a probe through the envelope's RSA), so a key
// whose components do not belong together is refused at start instead of after the first
// sign-in. The server's public key belongs to another pair, so the two settings are not
// compared. Throws KeyCheckError, or the reader's errors for an unreadable key.
void CheckAppPrivateKey(std::string_view pem);

}  // namespace zephyl
