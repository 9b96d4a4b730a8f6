#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/crypto/Bytes.h"

namespace zephyl {

// Reads DER bytes front to back. A read that would run past the end throws EndOfDataError and
// never touches memory beyond the buffer. The reader refers to the bytes it was given, so they
// must outlive it.
class AsnReader {
public:
    explicit AsnReader(std::span<const std::uint8_t> data);

    std::uint8_t ReadByte();
    // Counts are DER lengths as read, so they are signed: a negative count can never be
    // satisfied and fails like any other count beyond the end.
    crypto::Bytes ReadBytes(std::int32_t count);
    void Skip(std::int32_t count);

private:
    std::size_t Take(std::int32_t count);

    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
};

}  // namespace zephyl
