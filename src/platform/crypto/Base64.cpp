#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/internal/OpenSsl.h"

namespace zephyl::crypto {

std::string Base64Encode(const Bytes& data) {
    const int length = internal::IntLength(data.size());
    // Four characters for every started group of three bytes, plus the terminating NUL that
    // EVP_EncodeBlock writes.
    std::string text(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(), length);
    text.resize(static_cast<std::size_t>(written));
    return text;
}

Bytes Base64Decode(std::string_view text) {
    // EVP_DecodeBlock skips surrounding white space, accepts '=' inside the text and does not
    // say how much padding it saw. Strictness comes from the round trip below: the input must be
    // exactly the canonical encoding of what it decodes to.
    // Trailing '=' count; zero for the empty text, where find_last_not_of gives npos.
    const std::size_t padding = text.size() - 1 - text.find_last_not_of('=');
    if (text.size() % 4 != 0 || padding > 2) {
        throw Base64FormatError("malformed Base64 text");
    }
    Bytes data(text.size() / 4 * 3);
    const int decoded =
        EVP_DecodeBlock(data.data(), reinterpret_cast<const unsigned char*>(text.data()),
                        internal::IntLength(text.size()));
    if (decoded < 0 || static_cast<std::size_t>(decoded) != data.size()) {
        throw Base64FormatError("malformed Base64 text");
    }
    data.resize(data.size() - padding);
    if (Base64Encode(data) != text) {
        throw Base64FormatError("malformed Base64 text");
    }
    return data;
}

Bytes Base64DecodeSkippingWhiteSpace(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact.push_back(c);
    return Base64Decode(compact);
}

}  // namespace zephyl::crypto
