/*
 * Checks AES-ECB encryption and decryption from several sides: fixed known answers, padding at
 * various lengths, refused key lengths and refused ciphertext. Two helpers build the inputs, one
 * from hex text and one as counting key bytes. Successful encryptions are also decrypted again, so
 * both directions must agree on the padding as well as on the cipher.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/Aes.h"
#include "platform/crypto/CryptoError.h"

namespace zephyl::crypto {
namespace {

// Reads two hex digits per byte, so "0a1b" gives 0x0A, 0x1B. std::stoi throws on a pair that does
// not begin with a hex digit.
Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Counts up from zero: length 16 gives 00 01 ... 0f, the key the known answers were computed with.
Bytes KeyOfLength(std::size_t length) {
    Bytes key(length);
    for (std::size_t i = 0; i < length; ++i) {
        key[i] = static_cast<std::uint8_t>(i);
    }
    return key;
}

const Bytes kFipsPlaintext = FromHex("00112233445566778899aabbccddeeff");

struct FipsExample {
    std::size_t keyLength;
    const char* ciphertext;
};

// The example vectors of FIPS-197 appendix C: key 000102..., one block 00112233...ff.
TEST(AesTest, EncryptsTheFips197ExamplesInEcbAndAppendsAFullPaddingBlock) {
    for (const FipsExample& example : {FipsExample{16, "69c4e0d86a7b0430d8cdb78070b4c55a"},
                                       FipsExample{24, "dda97ca4864cdfe06eaf70a0ec0d7191"},
                                       FipsExample{32, "8ea2b7ca516745bfeafc49904b496089"}}) {
        SCOPED_TRACE(example.keyLength);
        const Bytes key = KeyOfLength(example.keyLength);
        const Bytes cipher = AesEcbEncrypt(key, kFipsPlaintext);
        // The plaintext already fills one block, so padding adds another: (16 / 16 + 1) * 16 = 32.
        ASSERT_EQ(cipher.size(), 32u);
        // ECB encrypts each block on its own, so the padding block cannot change the first 16
        // bytes.
        EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 16), FromHex(example.ciphertext));
        EXPECT_EQ(AesEcbDecrypt(key, cipher), kFipsPlaintext);
    }
}

TEST(AesTest, PadsEveryLengthToTheNextWholeBlock) {
    const Bytes key = KeyOfLength(16);
    for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 1024u}) {
        SCOPED_TRACE(length);
        const Bytes plain(length, 0x5A);
        const Bytes cipher = AesEcbEncrypt(key, plain);
        // Integer division: 0 and 15 give 16, 16 and 17 give 32, 1024 gives 1040.
        EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16);
        EXPECT_EQ(AesEcbDecrypt(key, cipher), plain);
    }
}

TEST(AesTest, RefusesKeysOfOtherLengths) {
    for (const std::size_t length : {0u, 8u, 15u, 17u, 31u, 33u, 64u}) {
        SCOPED_TRACE(length);
        EXPECT_THROW(AesEcbEncrypt(KeyOfLength(length), kFipsPlaintext), CipherError);
        EXPECT_THROW(AesEcbDecrypt(KeyOfLength(length), Bytes(16)), CipherError);
    }
}

TEST(AesTest, RefusesCiphertextThatIsNotPaddedWholeBlocks) {
    const Bytes key = KeyOfLength(16);
    const Bytes cipher = AesEcbEncrypt(key, kFipsPlaintext);
    // The first block alone decrypts to the FIPS plaintext, whose last byte 0xff is no padding.
    const Bytes unpadded(cipher.begin(), cipher.begin() + 16);
    // 31 bytes, one short of two blocks.
    const Bytes partial(cipher.begin(), cipher.end() - 1);
    for (const Bytes& bad : {Bytes{}, unpadded, partial}) {
        SCOPED_TRACE(bad.size());
        EXPECT_THROW(AesEcbDecrypt(key, bad), CipherError);
    }
}

}  // namespace
}  // namespace zephyl::crypto
