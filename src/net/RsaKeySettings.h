#pragma once

#include <string>

namespace zephyl {

// The two RSA keys of the settings file, each a PEM text on one line. Start-up copies them in
// from the settings; they are configuration and never compiled in. Until then both are empty, so
// an RSA call fails with the conversions' "empty key" error instead of using some other key.
class RsaKeySettings {
public:
    // The server's public key (SubjectPublicKeyInfo); encrypts the sign-in request bodies.
    static std::string RsaPublicKeyPem;
    // The app's private key (PKCS#1); decrypts the AES key the server hands out.
    static std::string RsaPrivateKeyPem;

    RsaKeySettings() = delete;
};

}  // namespace zephyl
