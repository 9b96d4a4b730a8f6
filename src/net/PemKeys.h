#pragma once

#include <string_view>

#include "platform/crypto/Rsa.h"

namespace zephyl {

// The two key settings read with the app's own PEM and DER reader, with the rules and messages of
// DESEncrypt's conversions, which are built on them (both live in DESEncrypt.cpp). Failures throw
// the kinds of CryptoErrors.h.

// An X.509 SubjectPublicKeyInfo under "PUBLIC KEY".
crypto::RsaPublicKey ReadPemPublicKey(std::string_view pem);
// A PKCS#1 RSAPrivateKey (version 0) under "RSA PRIVATE KEY".
crypto::RsaPrivateKey ReadPemPrivateKey(std::string_view pem);

}  // namespace zephyl
