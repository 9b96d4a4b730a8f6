#pragma once

#include <memory>
#include <string>

#include "platform/crypto/Rsa.h"

struct evp_pkey_st;

namespace zephyl::devserver {

// One RSA key pair held by OpenSSL, with the forms the server needs: a PEM file for its data
// folder, the one-line PEM texts of the app's settings, and the components that zephyl_crypto
// encrypts and decrypts with.
class RsaKeyPair {
public:
    // Throws std::runtime_error.
    static RsaKeyPair Generate(int bits);
    // A PEM private key as PrivatePem() writes it; throws std::runtime_error naming `origin`.
    static RsaKeyPair FromPem(const std::string& pem, const std::string& origin);

    int Bits() const;
    // PKCS#8, the usual multi-line layout.
    std::string PrivatePem() const;
    // SubjectPublicKeyInfo and PKCS#1 RSAPrivateKey, each as the begin marker line, the Base64
    // body without line breaks and the end marker line, with nothing between them.
    std::string OneLinePublicPem() const;
    std::string OneLinePkcs1PrivatePem() const;

    crypto::RsaPublicKey PublicComponents() const;
    crypto::RsaPrivateKey PrivateComponents() const;

private:
    struct Free {
        void operator()(evp_pkey_st* key) const;
    };
    explicit RsaKeyPair(evp_pkey_st* key) : key_(key) {}

    std::unique_ptr<evp_pkey_st, Free> key_;
};

}  // namespace zephyl::devserver
