#pragma once

#include <stdexcept>

namespace zephyl::crypto {

// Base of every failure of this module, so a caller can catch them in one place and still tell
// the kinds apart below it. Messages never contain key material or data.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not canonical standard Base64 (alphabet, padding, length).
class Base64FormatError final : public Error {
public:
    using Error::Error;
};

// The cipher refused: a key of the wrong length or unusable components, bad padding, or data
// too long for one RSA block.
class CipherError final : public Error {
public:
    using Error::Error;
};

}  // namespace zephyl::crypto
