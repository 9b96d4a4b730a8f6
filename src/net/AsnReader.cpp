/*
 * Moves a cursor over borrowed bytes; each read or skip goes through Take, which checks the count
 * before moving, so a failed read leaves the position unchanged.
 */
#include "net/AsnReader.h"

#include "net/CryptoErrors.h"

namespace zephyl {

AsnReader::AsnReader(std::span<const std::uint8_t> data) : data_(data) {}

std::uint8_t AsnReader::ReadByte() { return data_[Take(1)]; }

crypto::Bytes AsnReader::ReadBytes(std::int32_t count) {
    const std::size_t start = Take(count);
    const auto first = data_.begin() + static_cast<std::ptrdiff_t>(start);
    return crypto::Bytes(first, first + count);
}

void AsnReader::Skip(std::int32_t count) { Take(count); }

// Moves past `count` bytes and returns where they start.
std::size_t AsnReader::Take(std::int32_t count) {
    // Compares with the bytes left, because adding count to the position could overflow: at 8 of
    // 10, a count of 3 exceeds 2 and throws.
    if (count < 0 || static_cast<std::size_t>(count) > data_.size() - position_) {
        throw EndOfDataError("Unable to read beyond the end of the data.");
    }
    const std::size_t start = position_;
    position_ += static_cast<std::size_t>(count);
    return start;
}

}  // namespace zephyl
