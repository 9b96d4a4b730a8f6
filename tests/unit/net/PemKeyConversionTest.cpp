/*
 * Checks how DESEncrypt turns PEM keys into RSAKeyValue XML, and the exact failure raised for
 * malformed ones. Small DER keys are built by hand from Tlv and Join, wrapped by Pem and passed to
 * the converter through PublicXml or PrivateXml. The keys are not usable for encryption; their few
 * known bytes make each Base64 field and each tag offset easy to work out. Failure tests change
 * one byte, cut the key short or alter the markers, then compare the text given by FailureOf.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "Failure.h"
#include "net/DESEncrypt.h"
#include "platform/crypto/Base64.h"

namespace zephyl {
namespace {

using Bytes = DESEncrypt::Bytes;
using testing_support::FailureOf;
using testing_support::kEndOfData;

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

// One DER element: tag, length, content. Below 128 bytes the length is a single byte; from there
// on 0x81 announces one length byte, so 200 bytes give tag, 0x81, 0xC8. The content must stay
// within 255 bytes, as the cast would cut a longer size.
Bytes Tlv(std::uint8_t tag, const Bytes& content) {
    const auto size = static_cast<std::uint8_t>(content.size());
    Bytes header = content.size() < 0x80 ? Bytes{tag, size} : Bytes{tag, 0x81, size};
    return Join({header, content});
}

// AlgorithmIdentifier { rsaEncryption, NULL }.
const Bytes kRsaAlgorithm = Tlv(
    0x30, Join({Tlv(0x06, {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x01}), {0x05, 0x00}}));

// A BIT STRING begins with the number of unused bits, here 0x00, and the key SEQUENCE follows it.
// The integers are written as given, so a caller wanting a leading zero has to pass it.
Bytes PublicKeyDer(const Bytes& modulus, const Bytes& exponent) {
    const Bytes rsaKey = Tlv(0x30, Join({Tlv(0x02, modulus), Tlv(0x02, exponent)}));
    return Tlv(0x30, Join({kRsaAlgorithm, Tlv(0x03, Join({{0x00}, rsaKey}))}));
}

// Eight one-byte integers 1..8 in the DER order n, e, d, p, q, dp, dq, inverseQ.
Bytes PrivateKeyDer(const Bytes& version = {0x00}) {
    // The version can be replaced by a test; every other element takes three bytes, which keeps
    // the offsets simple.
    Bytes content = Tlv(0x02, version);
    for (std::uint8_t value = 1; value <= 8; ++value) {
        content = Join({content, Tlv(0x02, {value})});
    }
    return Tlv(0x30, content);
}

// The body is one unbroken line; line breaks and other white space have their own test.
std::string Pem(const std::string& label, const Bytes& der) {
    return "-----BEGIN " + label + "-----" + crypto::Base64Encode(der) + "-----END " + label +
           "-----";
}

std::string PublicXml(const Bytes& der) {
    return DESEncrypt::ConvertPemToXml(Pem("PUBLIC KEY", der));
}

std::string PrivateXml(const Bytes& der) {
    return DESEncrypt::PrivateKeyPemToXml(Pem("RSA PRIVATE KEY", der));
}

// A key and the failure it must raise.
struct BadKey {
    Bytes der;
    // The failure's kind and message, joined by a colon as FailureOf gives them.
    std::string failure;
};

// Works on its own copy, so one good key can serve as the base of many cases. The offset is not
// checked and must lie inside the key.
Bytes With(Bytes der, std::size_t at, std::uint8_t value) {
    der[at] = value;
    return der;
}

TEST(PemKeyConversionTest, WritesThePublicKeyAsKeyValueXml) {
    // DER puts 0x00 before 0xC1 because the top bit would otherwise make the number negative. The
    // XML leaves it out: C1 alone is "wQ==", and 01 00 01 is "AQAB".
    EXPECT_EQ(PublicXml(PublicKeyDer({0x00, 0xC1}, {0x01, 0x00, 0x01})),
              "<RSAKeyValue><Modulus>wQ==</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>");
}

TEST(PemKeyConversionTest, DropsOneLeadingZeroOfTheModulusButNoneOfTheExponent) {
    struct Case {
        Bytes modulus, exponent;
        std::string expected;
    };
    // With 00 00 C1 only the first zero goes, leaving 00 C1, which is "AME=". A modulus without a
    // leading zero is left whole, and the exponent 00 01 00 01 keeps its zero.
    const Case cases[] = {
        {{0x00, 0xC1}, {0x03}, "<Modulus>wQ==</Modulus><Exponent>Aw==</Exponent>"},
        {{0xC1}, {0x03}, "<Modulus>wQ==</Modulus><Exponent>Aw==</Exponent>"},
        {{0x00, 0x00, 0xC1}, {0x03}, "<Modulus>AME=</Modulus><Exponent>Aw==</Exponent>"},
        {{0x41}, {0x00, 0x01, 0x00, 0x01}, "<Modulus>QQ==</Modulus><Exponent>AAEAAQ==</Exponent>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(PublicXml(PublicKeyDer(c.modulus, c.exponent)),
                  "<RSAKeyValue>" + c.expected + "</RSAKeyValue>");
    }
}

TEST(PemKeyConversionTest, WritesThePrivateKeyComponentsInKeyValueOrder) {
    // DER has d third, but the XML puts it last, so the value 3 ("Aw==") closes the text. As all
    // eight values differ, two swapped fields would show.
    EXPECT_EQ(PrivateXml(PrivateKeyDer()),
              "<RSAKeyValue><Modulus>AQ==</Modulus><Exponent>Ag==</Exponent><P>BA==</P><Q>BQ==</Q>"
              "<DP>Bg==</DP><DQ>Bw==</DQ><InverseQ>CA==</InverseQ><D>Aw==</D></RSAKeyValue>");
}

TEST(PemKeyConversionTest, NamesTheFirstPartOfThePublicKeyThatIsWrong) {
    // The whole key is 29 bytes. The algorithm fills offsets 2 to 16, so the BIT STRING tag is at
    // 17, its unused-bits byte at 19 and the key SEQUENCE at 20. The four-byte modulus element
    // begins at 22, which puts the exponent at 26. A length byte of 0x85 announces five more
    // length bytes and is refused as too large; 0x84, with four, is still read.
    const Bytes der = PublicKeyDer({0x00, 0xC1}, {0x03});
    // Where the tags sit in that key: outer SEQUENCE, algorithm, BIT STRING (after the 15
    // bytes of algorithm), key SEQUENCE (after the unused-bits byte), modulus, exponent.
    const BadKey cases[] = {
        {With(der, 0, 0x31), "InvalidOperationError: 无效的PEM公钥格式"},
        {With(der, 2, 0x06), "InvalidOperationError: 无效的PEM公钥格式"},
        {With(der, 17, 0x04), "InvalidOperationError: 无效的PEM公钥格式"},
        {With(der, 20, 0x31), "InvalidOperationError: 无效的PEM公钥格式"},
        {With(der, 22, 0x03), "InvalidOperationError: 无效的模数数据"},
        {With(der, 26, 0x03), "InvalidOperationError: 无效的指数数据"},
        {With(der, 1, 0x85), "InvalidOperationError: 长度值过大"},
        // A length of 0xFFFFFFFF for the skipped algorithm runs past the end; it never moves
        // the reader backwards.
        {Join({{0x30, 0x10, 0x30, 0x84, 0xFF, 0xFF, 0xFF, 0xFF}, Bytes(16, 0x00)}), kEndOfData},
    };
    for (const BadKey& bad : cases) {
        SCOPED_TRACE(bad.failure);
        EXPECT_EQ(FailureOf([&] { PublicXml(bad.der); }), bad.failure);
    }
}

TEST(PemKeyConversionTest, NamesTheFirstPartOfThePrivateKeyThatIsWrong) {
    // The version must be exactly one zero byte: 01, 00 00 and an empty one fail alike, while a
    // wrong tag on it has a message of its own. Offset 14 is the outer header of 2 bytes, the
    // version of 3 and three integers of 3 each.
    const BadKey cases[] = {
        {With(PrivateKeyDer(), 0, 0x31), "InvalidOperationError: 无效的PEM私钥格式"},
        {With(PrivateKeyDer(), 2, 0x04), "InvalidOperationError: 无效的版本数据"},
        {PrivateKeyDer({0x01}), "InvalidOperationError: 不支持的私钥版本"},
        {PrivateKeyDer({0x00, 0x00}), "InvalidOperationError: 不支持的私钥版本"},
        {PrivateKeyDer({}), "InvalidOperationError: 不支持的私钥版本"},
        // The tag of the fourth integer after the version (the first prime).
        {With(PrivateKeyDer(), 14, 0x04), "InvalidOperationError: 预期的INTEGER标记"},
    };
    for (const BadKey& bad : cases) {
        SCOPED_TRACE(bad.failure);
        EXPECT_EQ(FailureOf([&] { PrivateXml(bad.der); }), bad.failure);
    }
}

TEST(PemKeyConversionTest, FailsWithEndOfDataWhereverTheKeyIsCutShort) {
    const Bytes publicDer = PublicKeyDer({0x00, 0xC1}, {0x01, 0x00, 0x01});
    // Cuts the 31-byte key at each length from 0 to 30. The length bytes still promise the full
    // size, so the reader must notice the end by itself. At length 0 the markers remain, so the
    // failure is the end of data and not the one for empty PEM text.
    for (std::size_t length = 0; length < publicDer.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(FailureOf([&] {
                      PublicXml({publicDer.begin(), publicDer.begin() + length});
                  }),
                  kEndOfData);
    }
    const Bytes privateDer = PrivateKeyDer();
    // The same for the 29-byte private key, where the cuts fall inside the version and each of the
    // eight integers as well as between them.
    for (std::size_t length = 0; length < privateDer.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(FailureOf([&] {
                      PrivateXml({privateDer.begin(), privateDer.begin() + length});
                  }),
                  kEndOfData);
    }
}

TEST(PemKeyConversionTest, TakesTheBodyBetweenTheFirstBeginMarkerAndTheEndMarkerAfterIt) {
    const std::string begin = "-----BEGIN PUBLIC KEY-----";
    const std::string end = "-----END PUBLIC KEY-----";
    // Each expected text is either the extracted body or the failure. White space inside the body
    // is dropped, a second block is ignored, and an empty body is no error. The label must match
    // exactly, so an RSA PUBLIC KEY marker counts as missing, as does an end marker that stands
    // before the begin marker.
    const std::pair<std::string, std::string> cases[] = {
        {begin + "\nAQID\r\n BA==\t" + end, "AQIDBA=="},
        {"key: " + begin + "AQID" + end + " " + begin + "BAUG" + end, "AQID"},
        {begin + end, ""},
        {"AQID" + end, "ArgumentError: 无效的PEM格式: 缺少 " + begin},
        {"-----BEGIN RSA PUBLIC KEY-----AQID" + end, "ArgumentError: 无效的PEM格式: 缺少 " + begin},
        {begin + "AQID", "ArgumentError: 无效的PEM格式: 缺少 " + end},
        {end + begin + "AQID", "ArgumentError: 无效的PEM格式: 缺少 " + end},
    };
    for (const auto& [pem, expected] : cases) {
        SCOPED_TRACE(pem);
        std::string body;
        // A structured binding is not an ordinary variable, so the lambda takes pem through the
        // reference text.
        const std::string failure = FailureOf(
            [&, &text = pem] { body = DESEncrypt::ExtractBase64FromPem(text, "PUBLIC KEY"); });
        // "no failure" is what FailureOf gives when nothing was thrown; only then does body hold a
        // result.
        EXPECT_EQ(failure == "no failure" ? body : failure, expected);
    }
}

TEST(PemKeyConversionTest, RefusesEmptyKeysAndBodiesThatAreNotBase64) {
    // Empty text is refused before markers are looked for, so the message speaks of an empty key
    // and not of a missing marker.
    EXPECT_EQ(FailureOf([] { DESEncrypt::ConvertPemToXml(""); }), "ArgumentError: PEM公钥不能为空");
    EXPECT_EQ(FailureOf([] { DESEncrypt::PrivateKeyPemToXml(""); }),
              "ArgumentError: PEM私钥不能为空");
    // Only the kind of failure is compared. The body has four characters, so its length is valid
    // and '*' is what makes it unreadable.
    EXPECT_EQ(
        testing_support::FailureKindOf([] {
            DESEncrypt::ConvertPemToXml("-----BEGIN PUBLIC KEY-----MII*-----END PUBLIC KEY-----");
        }),
        "Base64FormatError");
}

}  // namespace
}  // namespace zephyl
