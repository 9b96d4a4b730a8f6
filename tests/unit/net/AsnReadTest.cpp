#include <gtest/gtest.h>

#include <string>

#include "Failure.h"
#include "net/AsnReader.h"
#include "net/DESEncrypt.h"

namespace zephyl {
namespace {

using Bytes = DESEncrypt::Bytes;
using testing_support::FailureOf;
using testing_support::kEndOfData;

// The value read from `der` as text, or the failure.
template <typename Read>
std::string ResultOf(const Bytes& der, Read read) {
    std::string value;
    const std::string failure = FailureOf([&] {
        AsnReader reader(der);
        value = read(reader);
    });
    return failure == "no failure" ? value : failure;
}

std::string HexOf(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

TEST(AsnReadTest, ReadsShortAndLongFormLengthsOfUpToFourBytes) {
    const std::pair<Bytes, std::string> cases[] = {
        {{0x00}, "0"},
        {{0x7F}, "127"},
        {{0x80}, "0"},
        {{0x81, 0x80}, "128"},
        {{0x82, 0x01, 0x00}, "256"},
        {{0x84, 0x01, 0x02, 0x03, 0x04}, "16909060"},
        {{0x84, 0x7F, 0xFF, 0xFF, 0xFF}, "2147483647"},
        // Beyond the signed range; every read with it fails (see below).
        {{0x84, 0xFF, 0xFF, 0xFF, 0xFF}, "-1"},
        {{0x85, 0x01, 0x02, 0x03, 0x04, 0x05}, "InvalidOperationError: 长度值过大"},
        {{0xFF}, "InvalidOperationError: 长度值过大"},
        {{0x82, 0x01}, kEndOfData},
        {{}, kEndOfData},
    };
    for (const auto& [der, expected] : cases) {
        SCOPED_TRACE(HexOf(der));
        EXPECT_EQ(
            ResultOf(der,
                     [](AsnReader& r) { return std::to_string(DESEncrypt::ReadAsnLength(r)); }),
            expected);
    }
}

TEST(AsnReadTest, ReadsIntegersDroppingOneSignByteButKeepingALoneZero) {
    const std::pair<Bytes, std::string> cases[] = {
        {{0x02, 0x01, 0x00}, "00"},
        {{0x02, 0x02, 0x00, 0x80}, "80"},
        {{0x02, 0x03, 0x00, 0x00, 0x01}, "0001"},
        {{0x02, 0x02, 0x01, 0x02}, "0102"},
        {{0x02, 0x01, 0x80}, "80"},
        {{0x02, 0x00}, ""},
        {{0x03, 0x01, 0x00}, "InvalidOperationError: 预期的INTEGER标记"},
        {{0x02, 0x03, 0x00, 0x01}, kEndOfData},
        // Lengths far beyond the data fail before anything is allocated or read.
        {{0x02, 0x84, 0x7F, 0xFF, 0xFF, 0xFF, 0x00}, kEndOfData},
        {{0x02, 0x84, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}, kEndOfData},
    };
    for (const auto& [der, expected] : cases) {
        SCOPED_TRACE(HexOf(der));
        EXPECT_EQ(
            ResultOf(der, [](AsnReader& r) { return HexOf(DESEncrypt::ReadAsnIntegerBytes(r)); }),
            expected);
    }
}

}  // namespace
}  // namespace zephyl
