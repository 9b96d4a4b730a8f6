#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace zephyl {

class AsnReader;

// The ciphers of the server envelope and the conversion of the two PEM key settings. The RSA
// keys are read from RsaKeySettings at every call; the key converted from a setting's text is
// kept until the text changes, so a changed setting takes effect at its next use and a text that
// cannot be converted fails every call with the same error. Failures are thrown as the kinds in
// CryptoErrors.h. Texts are UTF-8 byte strings and pass through unchanged.
class DESEncrypt {
public:
    using Bytes = crypto::Bytes;

    // AES-ECB with PKCS#7 padding; the result is Base64. The key must be 16, 24 or 32 bytes.
    static std::string AESEncrypt(const Bytes& encryptStr, const Bytes& key);
    static std::string AESDecrypt(const Bytes& decryptStr, const Bytes& key);

    // One RSA block with PKCS#1 v1.5 padding under RsaPublicKeyPem, as Base64. A 4096-bit key
    // takes at most 501 bytes.
    static std::string RSAEncrypt(std::string_view encryptStr);
    // Decrypts one block with RsaPrivateKeyPem.
    static std::string RSADecrypt(const Bytes& encryptedData);

    // The key as <RSAKeyValue> text with Base64 components.
    static std::string ConvertPemToXml(std::string_view pemPublicKey);
    static std::string PrivateKeyPemToXml(std::string_view pemPrivateKey);

    // Steps of the conversions, public so that each rule can be checked on its own.
    static std::string ExtractBase64FromPem(std::string_view pem, std::string_view section);
    static std::int32_t ReadAsnLength(AsnReader& reader);
    static Bytes ReadAsnIntegerBytes(AsnReader& reader);

    DESEncrypt() = delete;
};

}  // namespace zephyl
