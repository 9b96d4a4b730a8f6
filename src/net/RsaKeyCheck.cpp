#include "net/RsaKeyCheck.h"

#include <algorithm>
#include <bit>
#include <string>

#include "net/PemKeys.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Rsa.h"

namespace zephyl {
namespace {

int BitLength(const crypto::Bytes& modulus) {
    const auto first =
        std::find_if(modulus.begin(), modulus.end(), [](std::uint8_t byte) { return byte != 0; });
    if (first == modulus.end()) return 0;
    return static_cast<int>(modulus.end() - first - 1) * 8 + std::bit_width(*first);
}

void CheckLength(const crypto::Bytes& modulus) {
    const int bits = BitLength(modulus);
    if (bits < kMinRsaKeyBits)
        throw KeyCheckError("a " + std::to_string(bits) + "-bit key; at least " +
                            std::to_string(kMinRsaKeyBits) + " bits are needed");
}

}  // namespace

void CheckServerPublicKey(std::string_view pem) { CheckLength(ReadPemPublicKey(pem).modulus); }

void CheckAppPrivateKey(std::string_view pem) {
    const crypto::RsaPrivateKey key = ReadPemPrivateKey(pem);
    CheckLength(key.modulus);
    const crypto::Bytes probe = {'z', 'e', 'p', 'h', 'y', 'l', '-', 'k',
                                 'e', 'y', '-', 'p', 'r', 'o', 'b', 'e'};
    crypto::Bytes decrypted;
    try {
        decrypted = crypto::RsaDecryptPkcs1(
            key, crypto::RsaEncryptPkcs1({key.modulus, key.exponent}, probe));
    } catch (const crypto::Error&) {
        // Left empty: a failed decryption and a wrong result mean the same here.
    }
    // Compared rather than trusting an error: OpenSSL from 3.2 answers a PKCS#1 v1.5 block it
    // cannot unpad with a made-up plaintext instead of failing.
    if (decrypted != probe)
        throw KeyCheckError("its private half does not decrypt what its public half encrypts");
}

}  // namespace zephyl
