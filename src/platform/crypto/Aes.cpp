#include "platform/crypto/Aes.h"

#include <string>

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/internal/OpenSsl.h"

namespace zephyl::crypto {
namespace {

// Fetched once and shared by every thread (a fetched cipher is never changed): the ciphers
// EVP_aes_128_ecb() and its kin name are looked up in OpenSSL's provider store at every
// initialisation, which costs more than encrypting a request's body.
EVP_CIPHER* Fetched(const char* name) {
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, name, nullptr);
    if (cipher == nullptr) internal::ThrowCipherError("AES is not available");
    return cipher;
}

const EVP_CIPHER* EcbCipherFor(std::size_t keyLength) {
    switch (keyLength) {
        case 16: {
            static const internal::Cipher aes128(Fetched("AES-128-ECB"));
            return aes128.get();
        }
        case 24: {
            static const internal::Cipher aes192(Fetched("AES-192-ECB"));
            return aes192.get();
        }
        case 32: {
            static const internal::Cipher aes256(Fetched("AES-256-ECB"));
            return aes256.get();
        }
        default:
            throw CipherError("AES key must be 16, 24 or 32 bytes long, not " +
                              std::to_string(keyLength));
    }
}

enum class Direction { Decrypt = 0, Encrypt = 1 };

// Both directions are one EVP cipher run; OpenSSL pads and unpads with PKCS#7 by default.
Bytes RunEcb(const Bytes& key, const Bytes& input, Direction direction) {
    const EVP_CIPHER* cipher = EcbCipherFor(key.size());
    const char* what =
        direction == Direction::Encrypt ? "AES encryption failed" : "AES decryption failed";
    const internal::CipherContext context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), nullptr,
                                      static_cast<int>(direction)) != 1) {
        internal::ThrowCipherError(what);
    }
    // Padding adds 1 to 16 bytes when encrypting, so one spare block is enough: an input of 20
    // bytes reserves 36, of which 32 are used.
    Bytes output(input.size() + static_cast<std::size_t>(EVP_CIPHER_get_block_size(cipher)));
    int updated = 0;
    int finished = 0;
    // Update writes whole blocks and Final writes what remains after them. When decrypting, Final
    // fails if the input is empty, is not a multiple of 16 bytes or ends in bad padding.
    if (EVP_CipherUpdate(context.get(), output.data(), &updated, input.data(),
                         internal::IntLength(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + updated, &finished) != 1) {
        internal::ThrowCipherError(what);
    }
    output.resize(static_cast<std::size_t>(updated + finished));
    return output;
}

}  // namespace

Bytes AesEcbEncrypt(const Bytes& key, const Bytes& plain) {
    return RunEcb(key, plain, Direction::Encrypt);
}

Bytes AesEcbDecrypt(const Bytes& key, const Bytes& cipher) {
    return RunEcb(key, cipher, Direction::Decrypt);
}

}  // namespace zephyl::crypto
