#pragma once

#include <memory>

#include "platform/crypto/Bytes.h"

struct evp_pkey_st;

namespace zephyl::crypto {

// Key components as unsigned big-endian integers; leading zero bytes are allowed.
struct RsaPublicKey {
    Bytes modulus;
    Bytes exponent;
};

struct RsaPrivateKey {
    Bytes modulus;
    Bytes exponent;
    Bytes d;
    Bytes p;
    Bytes q;
    Bytes dp;
    Bytes dq;
    Bytes inverseQ;
};

// One block with PKCS#1 v1.5 encryption padding (not OAEP): the plaintext may be at most the
// modulus length minus 11 bytes. Failures, including unusable components, throw CipherError.
Bytes RsaEncryptPkcs1(const RsaPublicKey& key, const Bytes& plain);
Bytes RsaDecryptPkcs1(const RsaPrivateKey& key, const Bytes& cipher);

// A key built for OpenSSL once and used for many blocks: building it costs a third of a public
// operation and a fifth of a private one. Immutable once made, so one key may be shared
// between threads.
class RsaKey {
public:
    // Throw CipherError when the components are unusable.
    static RsaKey FromPublic(const RsaPublicKey& key);
    static RsaKey FromPrivate(const RsaPrivateKey& key);

    // The same padding and failures as RsaEncryptPkcs1 and RsaDecryptPkcs1; decryption needs a
    // private key.
    Bytes EncryptPkcs1(const Bytes& plain) const;
    Bytes DecryptPkcs1(const Bytes& cipher) const;

private:
    explicit RsaKey(evp_pkey_st* key);
    std::shared_ptr<evp_pkey_st> key_;
};

}  // namespace zephyl::crypto
