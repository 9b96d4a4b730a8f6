/*
 * Runs AES in ECB mode through OpenSSL's EVP interface, with one routine for both directions. The
 * key's length alone selects the cipher, and an unsupported length throws before a context is
 * made.
 */
#include "platform/crypto/Aes.h"

#include <string>

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/internal/OpenSsl.h"

namespace zephyl::crypto {
namespace {

const EVP_CIPHER* EcbCipherFor(std::size_t keyLength) {
    switch (keyLength) {
        case 16:
            return EVP_aes_128_ecb();
        case 24:
            return EVP_aes_192_ecb();
        case 32:
            return EVP_aes_256_ecb();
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
