#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Failure.h"
#include "OpenSslCli.h"
#include "TestFiles.h"
#include "net/DESEncrypt.h"
#include "net/RsaKeySettings.h"
#include "platform/crypto/Base64.h"

namespace zephyl {
namespace {

using testing_support::FailureKindOf;
using testing_support::FailureOf;
using testing_support::RunOpenSsl;

// The 4096-bit test pair in the settings, and in the usual PEM layout for the command line.
class DESEncryptRsaTest : public testing::Test {
protected:
    void SetUp() override {
        RsaKeySettings::RsaPublicKeyPem = publicPem_;
        RsaKeySettings::RsaPrivateKeyPem = privatePem_;
        testing_support::WriteFile(publicFile_, testing_support::MultiLinePem(publicPem_));
        testing_support::WriteFile(privateFile_, testing_support::MultiLinePem(privatePem_));
    }
    void TearDown() override {
        RsaKeySettings::RsaPublicKeyPem.clear();
        RsaKeySettings::RsaPrivateKeyPem.clear();
    }

    static std::string XmlElement(const std::string& xml, const std::string& tag) {
        const std::size_t start = xml.find("<" + tag + ">") + tag.size() + 2;
        return xml.substr(start, xml.find("</" + tag + ">") - start);
    }

    static std::string WithoutLeadingZeros(const std::string& hex) {
        return hex.substr(std::min(hex.find_first_not_of('0'), hex.size()));
    }

    // Upper-case hex without leading zeros, comparable with the command line's integers.
    static std::string NumberOf(const std::string& base64) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string hex;
        for (const std::uint8_t byte : crypto::Base64Decode(base64)) {
            hex += kDigits[byte >> 4];
            hex += kDigits[byte & 0x0F];
        }
        return WithoutLeadingZeros(hex);
    }

    const std::string publicPem_ = testing_support::ReadFixtureLine("test-rsa4096-public.pem");
    const std::string privatePem_ = testing_support::ReadFixtureLine("test-rsa4096-private.pem");
    testing_support::ScratchDirectory scratch_;
    const std::string publicFile_ = (scratch_ / "public.pem").string();
    const std::string privateFile_ = (scratch_ / "private.pem").string();
};

const std::string kPkcs1 = " -pkeyopt rsa_padding_mode:pkcs1";

const std::string kSignInBody = R"({"deviceId":"6f1c","channel":"InternalAudit","昵称":"小明"})";

TEST_F(DESEncryptRsaTest, TestKeysAreSingleLines) {
    EXPECT_EQ(publicPem_.size(), 786u);
    EXPECT_EQ(privatePem_.size(), 3192u);
    EXPECT_EQ(publicPem_.find('\n'), std::string::npos);
    EXPECT_EQ(privatePem_.find('\n'), std::string::npos);
}

TEST_F(DESEncryptRsaTest, EncryptsWhatTheOpenSslCommandLineDecrypts) {
    const std::string encrypted = DESEncrypt::RSAEncrypt(kSignInBody);
    EXPECT_EQ(encrypted.size(), 684u);
    const auto cipher = crypto::Base64Decode(encrypted);
    testing_support::WriteFile(scratch_ / "cipher", std::string(cipher.begin(), cipher.end()));
    EXPECT_EQ(RunOpenSsl("pkeyutl -decrypt -inkey " + privateFile_ + kPkcs1 + " -in " +
                         (scratch_ / "cipher").string()),
              kSignInBody);
}

TEST_F(DESEncryptRsaTest, DecryptsWhatTheOpenSslCommandLineEncrypted) {
    const std::string aesKey = "0123456789abcdef";
    testing_support::WriteFile(scratch_ / "key", aesKey);
    const std::string cipher = RunOpenSsl("pkeyutl -encrypt -pubin -inkey " + publicFile_ + kPkcs1 +
                                          " -in " + (scratch_ / "key").string());
    EXPECT_EQ(DESEncrypt::RSADecrypt({cipher.begin(), cipher.end()}), aesKey);
}

// 512 bytes of modulus less the 11 bytes of padding; the limit counts UTF-8 bytes, not letters.
TEST_F(DESEncryptRsaTest, EncryptsAtMost501BytesOfText) {
    std::string chinese;
    for (int i = 0; i < 167; ++i) {
        chinese += "中";
    }
    const std::pair<std::string, bool> cases[] = {
        {std::string(501, 'a'), true},
        {std::string(502, 'a'), false},
        {chinese, true},
        {chinese + "a", false},
    };
    for (const auto& [text, fits] : cases) {
        SCOPED_TRACE(text.size());
        if (fits) {
            EXPECT_EQ(DESEncrypt::RSADecrypt(crypto::Base64Decode(DESEncrypt::RSAEncrypt(text))),
                      text);
        } else {
            EXPECT_EQ(FailureKindOf([&body = text] { DESEncrypt::RSAEncrypt(body); }),
                      "CipherError");
        }
    }
}

TEST_F(DESEncryptRsaTest, ConvertsTheKeysToTheComponentsOpenSslReads) {
    const std::string publicXml = DESEncrypt::ConvertPemToXml(publicPem_);
    EXPECT_EQ(RunOpenSsl("rsa -pubin -in " + publicFile_ + " -modulus -noout"),
              "Modulus=" + NumberOf(XmlElement(publicXml, "Modulus")) + "\n");
    // The 0x00 that keeps the top bit of the DER integer clear is gone.
    EXPECT_EQ(crypto::Base64Decode(XmlElement(publicXml, "Modulus")).size(), 512u);
    EXPECT_EQ(XmlElement(publicXml, "Exponent"), "AQAB");

    // The integers of the key in their DER order, after the version.
    std::vector<std::string> integers;
    const std::string listing = RunOpenSsl("asn1parse -in " + privateFile_);
    for (std::size_t at = listing.find("INTEGER"); at != std::string::npos;
         at = listing.find("INTEGER", at + 1)) {
        const std::size_t value = listing.find(':', at) + 1;
        integers.push_back(
            WithoutLeadingZeros(listing.substr(value, listing.find('\n', value) - value)));
    }
    ASSERT_EQ(integers.size(), 9u);
    const std::string privateXml = DESEncrypt::PrivateKeyPemToXml(privatePem_);
    const char* derOrder[] = {"Modulus", "Exponent", "D", "P", "Q", "DP", "DQ", "InverseQ"};
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(derOrder[i]);
        EXPECT_EQ(NumberOf(XmlElement(privateXml, derOrder[i])), integers[i + 1]);
    }
}

TEST_F(DESEncryptRsaTest, FailsWithTheConversionErrorsWhenASettingIsWrong) {
    const auto cipher = crypto::Base64Decode(DESEncrypt::RSAEncrypt(kSignInBody));
    RsaKeySettings::RsaPublicKeyPem.clear();
    RsaKeySettings::RsaPrivateKeyPem.clear();
    EXPECT_EQ(FailureOf([] { DESEncrypt::RSAEncrypt("x"); }), "ArgumentError: PEM公钥不能为空");
    EXPECT_EQ(FailureOf([&] { DESEncrypt::RSADecrypt(cipher); }), "ArgumentError: PEM私钥不能为空");

    RsaKeySettings::RsaPublicKeyPem = privatePem_;
    RsaKeySettings::RsaPrivateKeyPem = publicPem_;
    EXPECT_EQ(FailureOf([] { DESEncrypt::RSAEncrypt("x"); }),
              "ArgumentError: 无效的PEM格式: 缺少 -----BEGIN PUBLIC KEY-----");
    EXPECT_EQ(FailureOf([&] { DESEncrypt::RSADecrypt(cipher); }),
              "ArgumentError: 无效的PEM格式: 缺少 -----BEGIN RSA PRIVATE KEY-----");
}

// The key converted from a setting is kept per text: a new text takes effect at its next use, and
// a text that does not convert fails at every use, not only at the first.
TEST_F(DESEncryptRsaTest, UsesTheKeyOfTheSettingsTextAtEachCall) {
    const auto cipher = crypto::Base64Decode(DESEncrypt::RSAEncrypt(kSignInBody));
    ASSERT_EQ(DESEncrypt::RSADecrypt(cipher), kSignInBody);

    const std::string otherPrivateFile = (scratch_ / "other-private.pem").string();
    testing_support::WriteFile(otherPrivateFile, RunOpenSsl("genrsa -traditional 2048"));
    auto oneLine = [](std::string pem) {
        std::erase(pem, '\n');
        return pem;
    };
    RsaKeySettings::RsaPublicKeyPem = oneLine(RunOpenSsl("rsa -pubout -in " + otherPrivateFile));
    RsaKeySettings::RsaPrivateKeyPem =
        oneLine(RunOpenSsl("rsa -traditional -in " + otherPrivateFile));
    const std::string encrypted = DESEncrypt::RSAEncrypt(kSignInBody);
    EXPECT_EQ(encrypted.size(), 344u);  // a 2048-bit block
    EXPECT_EQ(DESEncrypt::RSADecrypt(crypto::Base64Decode(encrypted)), kSignInBody);
    EXPECT_EQ(FailureKindOf([&] { DESEncrypt::RSADecrypt(cipher); }), "CipherError");

    RsaKeySettings::RsaPublicKeyPem = "-----BEGIN PUBLIC KEY-----MIIB-----END PUBLIC KEY-----";
    const std::string first = FailureOf([] { DESEncrypt::RSAEncrypt("x"); });
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(FailureOf([] { DESEncrypt::RSAEncrypt("x"); }), first);

    RsaKeySettings::RsaPublicKeyPem = publicPem_;
    RsaKeySettings::RsaPrivateKeyPem = privatePem_;
    EXPECT_EQ(DESEncrypt::RSADecrypt(crypto::Base64Decode(DESEncrypt::RSAEncrypt(kSignInBody))),
              kSignInBody);
}

TEST_F(DESEncryptRsaTest, RefusesCiphertextThatIsNotForThisKey) {
    const auto cipher = crypto::Base64Decode(DESEncrypt::RSAEncrypt(kSignInBody));
    using Bytes = DESEncrypt::Bytes;
    for (const Bytes& bad : {Bytes{}, Bytes(cipher.begin(), cipher.end() - 1), Bytes(512, 0xFF)}) {
        SCOPED_TRACE(bad.size());
        EXPECT_EQ(FailureKindOf([&] { DESEncrypt::RSADecrypt(bad); }), "CipherError");
    }
}

}  // namespace
}  // namespace zephyl
