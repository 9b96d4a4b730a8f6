#include <gtest/gtest.h>

#include <string>

#include "Failure.h"
#include "OpenSslCli.h"
#include "TestFiles.h"
#include "net/DESEncrypt.h"
#include "platform/crypto/Base64.h"

namespace zephyl {
namespace {

using testing_support::FailureKindOf;

DESEncrypt::Bytes BytesOf(std::string_view text) {
    return DESEncrypt::Bytes(text.begin(), text.end());
}

std::string HexOf(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : text) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0x0F];
    }
    return hex;
}

TEST(DESEncryptAesTest, EncryptsTheEmptyTextWithA16ByteKeyToOneBlock) {
    const auto key = BytesOf("0123456789abcdef");
    const std::string encrypted = DESEncrypt::AESEncrypt({}, key);
    EXPECT_EQ(encrypted.size(), 24u);
    EXPECT_EQ(DESEncrypt::AESDecrypt(crypto::Base64Decode(encrypted), key), "");
}

// The key texts the server hands out are used as their UTF-8 bytes; the command line's -K takes
// the same bytes in hex.
TEST(DESEncryptAesTest, AgreesWithTheOpenSslCommandLineForEveryKeyLength) {
    const std::string body = R"({"phone":"13800000000","nickname":"小明"})";
    testing_support::ScratchDirectory scratch;
    testing_support::WriteFile(scratch / "body", body);
    for (const std::string key :
         {"0123456789abcdef", "0123456789abcdefghijklmn", "0123456789abcdefghijklmnopqrstuv"}) {
        SCOPED_TRACE(key.size());
        std::string expected = testing_support::RunOpenSsl(
            "enc -aes-" + std::to_string(key.size() * 8) + "-ecb -K " + HexOf(key) + " -in " +
            (scratch / "body").string() + " -base64 -A");
        if (!expected.empty() && expected.back() == '\n') {
            expected.pop_back();
        }
        EXPECT_EQ(DESEncrypt::AESEncrypt(BytesOf(body), BytesOf(key)), expected);
        EXPECT_EQ(DESEncrypt::AESDecrypt(crypto::Base64Decode(expected), BytesOf(key)), body);
    }
}

TEST(DESEncryptAesTest, ReportsWrongKeysAndDamagedCiphertextAsCipherErrors) {
    const auto key = BytesOf("0123456789abcdef");
    const auto cipher = crypto::Base64Decode(DESEncrypt::AESEncrypt(BytesOf("hello"), key));
    const auto shortKey = BytesOf("0123456789");
    EXPECT_EQ(FailureKindOf([&] { DESEncrypt::AESEncrypt(BytesOf("hello"), shortKey); }),
              "CipherError");
    EXPECT_EQ(FailureKindOf([&] { DESEncrypt::AESDecrypt(cipher, shortKey); }), "CipherError");
    EXPECT_EQ(FailureKindOf([&] {
                  DESEncrypt::AESDecrypt({cipher.begin(), cipher.end() - 1}, key);
              }),
              "CipherError");
}

}  // namespace
}  // namespace zephyl
