#pragma once

#include "platform/crypto/Bytes.h"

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

}  // namespace zephyl::crypto
