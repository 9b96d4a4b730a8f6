// Feeds the key conversions and AES decryption with arbitrary input. Every input must end in a
// result or in one of the five documented failure kinds; anything else (another exception, a
// crash, a read out of bounds caught by the sanitizers) is a finding.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/CryptoErrors.h"
#include "net/DESEncrypt.h"
#include "platform/crypto/Base64.h"

namespace {

using zephyl::DESEncrypt;
using Bytes = DESEncrypt::Bytes;

// The first input byte chooses what the rest is.
enum Mode : std::uint8_t {
    PublicPemText,  // a whole PEM text, markers and all
    PrivatePemText,
    PublicKeyDer,  // DER bytes, wrapped in a PEM text so they reach the DER walk
    PrivateKeyDer,
    AesCiphertext,  // a key-length selector, then ciphertext
    AesRoundTrip,   // a key-length selector, then plaintext that must come back unchanged
    ModeCount,
};

std::string Pem(const std::string& label, const Bytes& der) {
    return "-----BEGIN " + label + "-----" + zephyl::crypto::Base64Encode(der) + "-----END " +
           label + "-----";
}

// Mostly valid key lengths, with one invalid one so the error path is reached too.
Bytes KeyFor(std::uint8_t selector) {
    static constexpr std::size_t kLengths[] = {16, 24, 32, 20};
    Bytes key(kLengths[selector % 4]);
    for (std::size_t i = 0; i < key.size(); ++i) {
        key[i] = static_cast<std::uint8_t>('a' + i);
    }
    return key;
}

void Run(Mode mode, const Bytes& input) {
    const std::string text(input.begin(), input.end());
    switch (mode) {
        case PublicPemText:
            DESEncrypt::ConvertPemToXml(text);
            break;
        case PrivatePemText:
            DESEncrypt::PrivateKeyPemToXml(text);
            break;
        case PublicKeyDer:
            DESEncrypt::ConvertPemToXml(Pem("PUBLIC KEY", input));
            break;
        case PrivateKeyDer:
            DESEncrypt::PrivateKeyPemToXml(Pem("RSA PRIVATE KEY", input));
            break;
        case AesCiphertext:
        case AesRoundTrip: {
            if (input.empty()) {
                return;
            }
            const Bytes key = KeyFor(input.front());
            const Bytes data(input.begin() + 1, input.end());
            if (mode == AesCiphertext) {
                DESEncrypt::AESDecrypt(data, key);
                break;
            }
            const std::string encrypted = DESEncrypt::AESEncrypt(data, key);
            if (DESEncrypt::AESDecrypt(zephyl::crypto::Base64Decode(encrypted), key) !=
                std::string(data.begin(), data.end())) {
                std::abort();
            }
            break;
        }
        case ModeCount:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto mode = static_cast<Mode>(data[0] % ModeCount);
    try {
        Run(mode, Bytes(data + 1, data + size));
    } catch (const zephyl::ArgumentError&) {
    } catch (const zephyl::InvalidOperationError&) {
    } catch (const zephyl::EndOfDataError&) {
    } catch (const zephyl::Base64FormatError&) {
    } catch (const zephyl::CipherError&) {
    }
    return 0;
}
