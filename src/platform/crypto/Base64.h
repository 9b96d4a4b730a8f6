#pragma once

#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace zephyl::crypto {

// Standard alphabet, with padding, on one line.
std::string Base64Encode(const Bytes& data);

// Accepts only what Base64Encode produces: no white space, no line breaks, padding exactly where
// needed. Anything else throws Base64FormatError.
Bytes Base64Decode(std::string_view text);

// The same after dropping spaces, tabs and line breaks anywhere in the text, as a standard decoder
// reads what other encoders write (lines of 76 characters, a final newline). What remains must be
// canonical Base64 all the same.
Bytes Base64DecodeSkippingWhiteSpace(std::string_view text);

}  // namespace zephyl::crypto
