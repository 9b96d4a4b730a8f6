/*
 * Opens encrypted request bodies and encrypts what goes back to the app. Each attempt of Open
 * decodes Base64, decrypts and has AsRequestJson judge the text; a crypto error or an unfitting
 * text just ends that attempt. Seal and HandOut catch nothing, so their errors reach the caller.
 */
#include "Envelope.h"

#include "KeyStore.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Rsa.h"
#include "platform/json/Json.h"

namespace zephyl::devserver {
namespace {

crypto::Bytes BytesOf(std::string_view text) { return crypto::Bytes(text.begin(), text.end()); }

std::string TextOf(const crypto::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::optional<std::string> AsRequestJson(std::string text) {
    // Empty text is let through before the parse, which would turn it down as no JSON.
    if (text.empty()) return text;
    const std::optional<json::Json> parsed = json::Parse(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return text;
}

}  // namespace

std::optional<OpenedBody> Envelope::Open(std::string_view body, bool rsaOnly,
                                         const std::optional<std::string>& callerKey) const {
    if (!rsaOnly && callerKey)
        if (std::optional<std::string> text = OpenWithAes(body, *callerKey))
            return OpenedBody{std::move(*text), true};
    // Reached also when the caller's key did not fit; the false flag then tells that RSA was used
    // although a key is known.
    if (std::optional<std::string> text = OpenWithRsa(body))
        return OpenedBody{std::move(*text), false};
    return std::nullopt;
}

std::optional<std::string> Envelope::OpenWithAes(std::string_view body,
                                                 const std::string& key) const {
    try {
        return AsRequestJson(
            TextOf(crypto::AesEcbDecrypt(BytesOf(key), crypto::Base64Decode(body))));
    } catch (const crypto::Error&) {
        return std::nullopt;
    }
}

std::optional<std::string> Envelope::OpenWithRsa(std::string_view body) const {
    try {
        return AsRequestJson(
            TextOf(crypto::RsaDecryptPkcs1(keys_.ServerPrivate(), crypto::Base64Decode(body))));
    } catch (const crypto::Error&) {
        return std::nullopt;
    }
}

std::string Envelope::Seal(std::string_view text, const std::string& key) const {
    return crypto::Base64Encode(crypto::AesEcbEncrypt(BytesOf(key), BytesOf(text)));
}

std::string Envelope::HandOut(const std::string& key) const {
    // This padding takes at least 11 bytes, so a 2048-bit RSA key has room for 245. It is random,
    // so the same key gives a different header value each time.
    return crypto::Base64Encode(crypto::RsaEncryptPkcs1(keys_.AppPublic(), BytesOf(key)));
}

}  // namespace zephyl::devserver
