#include "net/DESEncrypt.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <utility>

#include "net/AsnReader.h"
#include "net/CryptoErrors.h"
#include "net/PemKeys.h"
#include "net/RsaKeySettings.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Rsa.h"

namespace zephyl {
namespace {

constexpr std::uint8_t kInteger = 0x02;
constexpr std::uint8_t kBitString = 0x03;
constexpr std::uint8_t kSequence = 0x30;

constexpr const char* kBadPublicKey = "无效的PEM公钥格式";

using Bytes = crypto::Bytes;

Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string TextOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

void ExpectTag(AsnReader& reader, std::uint8_t tag, const char* message) {
    if (reader.ReadByte() != tag) {
        throw InvalidOperationError(message);
    }
}

Bytes DecodePemBody(std::string_view pem, std::string_view section) {
    return crypto::Base64Decode(DESEncrypt::ExtractBase64FromPem(pem, section));
}

std::string KeyValueXml(std::initializer_list<std::pair<const char*, const Bytes&>> elements) {
    std::string xml = "<RSAKeyValue>";
    for (const auto& [tag, value] : elements) {
        xml.append("<").append(tag).append(">");
        xml += crypto::Base64Encode(value);
        xml.append("</").append(tag).append(">");
    }
    return xml + "</RSAKeyValue>";
}

}  // namespace

// SubjectPublicKeyInfo: SEQUENCE { AlgorithmIdentifier, BIT STRING { SEQUENCE { n, e } } }.
// The algorithm is not looked at; the outer lengths are read and not checked.
crypto::RsaPublicKey ReadPemPublicKey(std::string_view pem) {
    if (pem.empty()) {
        throw ArgumentError("PEM公钥不能为空");
    }
    const Bytes der = DecodePemBody(pem, "PUBLIC KEY");
    AsnReader reader(der);
    ExpectTag(reader, kSequence, kBadPublicKey);
    DESEncrypt::ReadAsnLength(reader);
    ExpectTag(reader, kSequence, kBadPublicKey);
    reader.Skip(DESEncrypt::ReadAsnLength(reader));
    ExpectTag(reader, kBitString, kBadPublicKey);
    DESEncrypt::ReadAsnLength(reader);
    reader.Skip(1);  // the count of unused bits
    ExpectTag(reader, kSequence, kBadPublicKey);
    DESEncrypt::ReadAsnLength(reader);

    crypto::RsaPublicKey key;
    ExpectTag(reader, kInteger, "无效的模数数据");
    key.modulus = reader.ReadBytes(DESEncrypt::ReadAsnLength(reader));
    // DER prefixes a 0x00 to keep a modulus with its top bit set positive.
    if (!key.modulus.empty() && key.modulus.front() == 0x00) {
        key.modulus.erase(key.modulus.begin());
    }
    ExpectTag(reader, kInteger, "无效的指数数据");
    key.exponent = reader.ReadBytes(DESEncrypt::ReadAsnLength(reader));
    return key;
}

// PKCS#1 RSAPrivateKey: SEQUENCE { version 0, n, e, d, p, q, dp, dq, inverseQ }.
crypto::RsaPrivateKey ReadPemPrivateKey(std::string_view pem) {
    if (pem.empty()) {
        throw ArgumentError("PEM私钥不能为空");
    }
    const Bytes der = DecodePemBody(pem, "RSA PRIVATE KEY");
    AsnReader reader(der);
    ExpectTag(reader, kSequence, "无效的PEM私钥格式");
    DESEncrypt::ReadAsnLength(reader);
    ExpectTag(reader, kInteger, "无效的版本数据");
    // Version 1 would add further primes, which the key components cannot carry.
    if (reader.ReadBytes(DESEncrypt::ReadAsnLength(reader)) != Bytes{0x00}) {
        throw InvalidOperationError("不支持的私钥版本");
    }
    crypto::RsaPrivateKey key;
    for (Bytes* component :
         {&key.modulus, &key.exponent, &key.d, &key.p, &key.q, &key.dp, &key.dq, &key.inverseQ}) {
        *component = DESEncrypt::ReadAsnIntegerBytes(reader);
    }
    return key;
}

namespace {

// The OpenSSL key of the last text a setting held. Only a text that converted is kept, so a bad
// text is parsed, and fails, again at every use. Shared by the threads that encrypt.
template <typename Components, Components (*Read)(std::string_view),
          crypto::RsaKey (*Build)(const Components&)>
class ConvertedKey {
public:
    std::shared_ptr<const crypto::RsaKey> For(const std::string& pem) {
        {
            std::lock_guard lock(mutex_);
            if (key_ && pem == pem_) return key_;
        }
        auto key = std::make_shared<const crypto::RsaKey>(Build(Read(pem)));
        std::lock_guard lock(mutex_);
        pem_ = pem;
        key_ = key;
        return key;
    }

private:
    std::mutex mutex_;
    std::string pem_;
    std::shared_ptr<const crypto::RsaKey> key_;
};

ConvertedKey<crypto::RsaPublicKey, ReadPemPublicKey, crypto::RsaKey::FromPublic> publicKeyCache;
ConvertedKey<crypto::RsaPrivateKey, ReadPemPrivateKey, crypto::RsaKey::FromPrivate> privateKeyCache;

}  // namespace

std::string DESEncrypt::AESEncrypt(const Bytes& encryptStr, const Bytes& key) {
    return crypto::Base64Encode(crypto::AesEcbEncrypt(key, encryptStr));
}

std::string DESEncrypt::AESDecrypt(const Bytes& decryptStr, const Bytes& key) {
    return TextOf(crypto::AesEcbDecrypt(key, decryptStr));
}

std::string DESEncrypt::RSAEncrypt(std::string_view encryptStr) {
    const auto key = publicKeyCache.For(RsaKeySettings::RsaPublicKeyPem);
    return crypto::Base64Encode(key->EncryptPkcs1(BytesOf(encryptStr)));
}

std::string DESEncrypt::RSADecrypt(const Bytes& encryptedData) {
    const auto key = privateKeyCache.For(RsaKeySettings::RsaPrivateKeyPem);
    return TextOf(key->DecryptPkcs1(encryptedData));
}

std::string DESEncrypt::ConvertPemToXml(std::string_view pemPublicKey) {
    const crypto::RsaPublicKey key = ReadPemPublicKey(pemPublicKey);
    return KeyValueXml({{"Modulus", key.modulus}, {"Exponent", key.exponent}});
}

std::string DESEncrypt::PrivateKeyPemToXml(std::string_view pemPrivateKey) {
    const crypto::RsaPrivateKey key = ReadPemPrivateKey(pemPrivateKey);
    return KeyValueXml({{"Modulus", key.modulus},
                        {"Exponent", key.exponent},
                        {"P", key.p},
                        {"Q", key.q},
                        {"DP", key.dp},
                        {"DQ", key.dq},
                        {"InverseQ", key.inverseQ},
                        {"D", key.d}});
}

std::string DESEncrypt::ExtractBase64FromPem(std::string_view pem, std::string_view section) {
    const std::string begin = "-----BEGIN " + std::string(section) + "-----";
    const std::string end = "-----END " + std::string(section) + "-----";
    const std::size_t beginAt = pem.find(begin);
    if (beginAt == std::string_view::npos) {
        throw ArgumentError("无效的PEM格式: 缺少 " + begin);
    }
    const std::size_t bodyAt = beginAt + begin.size();
    const std::size_t endAt = pem.find(end, bodyAt);
    if (endAt == std::string_view::npos) {
        throw ArgumentError("无效的PEM格式: 缺少 " + end);
    }
    std::string body(pem.substr(bodyAt, endAt - bodyAt));
    std::erase_if(body, [](unsigned char c) { return std::isspace(c) != 0; });
    return body;
}

std::int32_t DESEncrypt::ReadAsnLength(AsnReader& reader) {
    const std::uint8_t first = reader.ReadByte();
    if (first < 0x80) {
        return first;
    }
    // Long form: the low bits count the length bytes that follow (none gives 0).
    const int count = first & 0x7F;
    if (count > 4) {
        throw InvalidOperationError("长度值过大");
    }
    std::uint32_t length = 0;
    for (int i = 0; i < count; ++i) {
        length = (length << 8) | reader.ReadByte();
    }
    // Four length bytes can exceed the signed range; such a length comes out negative and every
    // read with it fails as running past the end.
    return static_cast<std::int32_t>(length);
}

Bytes DESEncrypt::ReadAsnIntegerBytes(AsnReader& reader) {
    ExpectTag(reader, kInteger, "预期的INTEGER标记");
    Bytes value = reader.ReadBytes(ReadAsnLength(reader));
    // Drop the one sign byte DER adds, but keep a lone zero: it is the value 0.
    if (value.size() >= 2 && value.front() == 0x00) {
        value.erase(value.begin());
    }
    return value;
}

}  // namespace zephyl
