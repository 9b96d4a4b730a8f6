#pragma once

#include <stdexcept>

#include "platform/crypto/CryptoError.h"

namespace zephyl {

// The five kinds of failure of the payload ciphers and key conversions. The key conversions raise
// the first three; the ciphers and the Base64 codec raise the last two.

// A key setting that is empty or lacks its PEM begin or end marker line.
class ArgumentError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// DER content that does not have the expected structure.
class InvalidOperationError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// DER content that ends before a read is complete.
class EndOfDataError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using crypto::Base64FormatError;
using crypto::CipherError;

}  // namespace zephyl
