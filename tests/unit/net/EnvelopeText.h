#pragma once

#include <string>

#include "net/DESEncrypt.h"
#include "platform/crypto/Bytes.h"

namespace zephyl::testing_support {

// The AES key the net tests hand out, and a text sealed with it (or another) as the server seals
// an answer body.
inline constexpr const char* kTestAesKey = "0123456789abcdef";

inline std::string AesText(const std::string& text, const std::string& key = kTestAesKey) {
    return DESEncrypt::AESEncrypt(crypto::Bytes(text.begin(), text.end()),
                                  crypto::Bytes(key.begin(), key.end()));
}

}  // namespace zephyl::testing_support
