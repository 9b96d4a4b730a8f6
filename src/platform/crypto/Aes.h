#pragma once

#include "platform/crypto/Bytes.h"

namespace zephyl::crypto {

// AES in ECB mode with PKCS#7 padding. The key selects AES-128, -192 or -256 by its length
// (16, 24 or 32 bytes); any other length, and on decryption bad padding or a partial block,
// throws CipherError.
Bytes AesEcbEncrypt(const Bytes& key, const Bytes& plain);
Bytes AesEcbDecrypt(const Bytes& key, const Bytes& cipher);

}  // namespace zephyl::crypto
