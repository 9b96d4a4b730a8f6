#pragma once

#include <string>
#include <string_view>

namespace zephyl::devserver {

// Randomness from OpenSSL's generator, for credentials, session keys and SMS codes. Each throws
// std::runtime_error if the generator fails.
std::string RandomHex(std::size_t bytes);
std::string RandomDigits(std::size_t count);
// Letters and digits only, so the text is its own UTF-8 bytes, usable as an AES key as it stands.
std::string RandomAlphanumeric(std::size_t count);

// Lower-case hex SHA-256, so that credentials are kept only as digests.
std::string Sha256Hex(std::string_view text);

}  // namespace zephyl::devserver
