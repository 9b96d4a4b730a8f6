/*
 * Checks an RSA adapter against OpenSSL by letting each side undo what the other did with the same
 * key. The suite generates one key pair, and the fixture exports its numbers as raw bytes to build
 * the adapter's key structures. The remaining tests cover the size limit of the padding and the
 * inputs that must end in a CipherError.
 */
#include <gtest/gtest.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <memory>

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Rsa.h"

namespace zephyl::crypto {
namespace {

// A key made and used by OpenSSL directly, the reference the adapter must agree with.
class RsaTest : public testing::Test {
protected:
    // Runs once for the suite, because generating a 2048-bit key is slow. The tests only read the
    // key, so they can share it.
    static void SetUpTestSuite() {
        reference_ = EVP_RSA_gen(2048);
        ASSERT_NE(reference_, nullptr);
    }
    static void TearDownTestSuite() {
        EVP_PKEY_free(reference_);
        reference_ = nullptr;
    }

    // Exports one number of the key as big-endian bytes without leading zeros, so an exponent of
    // 65537 becomes 01 00 01. OpenSSL allocates the number because the pointer passed in is null,
    // and the caller has to free it.
    static Bytes Component(const char* name) {
        BIGNUM* number = nullptr;
        EXPECT_EQ(EVP_PKEY_get_bn_param(reference_, name, &number), 1) << name;
        Bytes bytes(static_cast<std::size_t>(BN_num_bytes(number)));
        BN_bn2bin(number, bytes.data());
        BN_free(number);
        return bytes;
    }

    static RsaPublicKey PublicKey() {
        return {Component(OSSL_PKEY_PARAM_RSA_N), Component(OSSL_PKEY_PARAM_RSA_E)};
    }

    // The fields are filled by position: modulus, public exponent, private exponent, both primes,
    // both CRT exponents, coefficient. They share one type, so a swapped pair would still compile.
    static RsaPrivateKey PrivateKey() {
        return {
            Component(OSSL_PKEY_PARAM_RSA_N),         Component(OSSL_PKEY_PARAM_RSA_E),
            Component(OSSL_PKEY_PARAM_RSA_D),         Component(OSSL_PKEY_PARAM_RSA_FACTOR1),
            Component(OSSL_PKEY_PARAM_RSA_FACTOR2),   Component(OSSL_PKEY_PARAM_RSA_EXPONENT1),
            Component(OSSL_PKEY_PARAM_RSA_EXPONENT2), Component(OSSL_PKEY_PARAM_RSA_COEFFICIENT1)};
    }

    // Encrypts or decrypts with the reference key, by default with PKCS#1 v1.5 padding.
    static Bytes Reference(bool encrypt, const Bytes& input, int padding = RSA_PKCS1_PADDING) {
        // The unique_ptr frees the context on each way out of the function.
        const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
            EVP_PKEY_CTX_new_from_pkey(nullptr, reference_, nullptr), EVP_PKEY_CTX_free);
        EXPECT_EQ(
            encrypt ? EVP_PKEY_encrypt_init(context.get()) : EVP_PKEY_decrypt_init(context.get()),
            1);
        EXPECT_EQ(EVP_PKEY_CTX_set_rsa_padding(context.get(), padding), 1);
        const auto run = encrypt ? EVP_PKEY_encrypt : EVP_PKEY_decrypt;
        Bytes output(static_cast<std::size_t>(EVP_PKEY_get_size(reference_)));
        // Goes in as the buffer's capacity and comes back as the number of bytes written. A
        // decrypted message is shorter than the 256-byte block, hence the resize below.
        std::size_t length = output.size();
        EXPECT_EQ(run(context.get(), output.data(), &length, input.data(), input.size()), 1);
        output.resize(length);
        return output;
    }

    static inline EVP_PKEY* reference_ = nullptr;
};

// The zero byte in the middle shows that the message is carried by length and not cut like a C
// string. The bytes after it lie outside ASCII.
const Bytes kMessage = {'s', 'i', 'g', 'n', '-', 'i', 'n', 0x00, 0xE4, 0xB8, 0xAD};

TEST_F(RsaTest, EncryptsWhatOpenSslDecryptsWithTheSameKey) {
    const Bytes cipher = RsaEncryptPkcs1(PublicKey(), kMessage);
    EXPECT_EQ(cipher.size(), 256u);
    EXPECT_EQ(Reference(false, cipher), kMessage);
}

TEST_F(RsaTest, DecryptsWhatOpenSslEncryptedWithTheSameKey) {
    EXPECT_EQ(RsaDecryptPkcs1(PrivateKey(), Reference(true, kMessage)), kMessage);
}

TEST_F(RsaTest, KeepsTheOneBlockLimitOfPkcs1Padding) {
    // The padding takes at least 11 bytes: 00 02, eight non-zero random bytes and a closing 00. A
    // 256-byte block therefore holds at most 245 bytes of message, and 246 must be refused.
    EXPECT_NO_THROW(RsaEncryptPkcs1(PublicKey(), Bytes(256 - 11, 'a')));
    EXPECT_THROW(RsaEncryptPkcs1(PublicKey(), Bytes(256 - 10, 'a')), CipherError);
}

TEST_F(RsaTest, ReportsBadCiphertextAndUnusableKeysAsCipherErrors) {
    // A block padded for signing (type 1), not for encryption (type 2).
    Bytes signatureBlock(256, 0xFF);
    signatureBlock[0] = 0x00;
    signatureBlock[1] = 0x01;
    signatureBlock[200] = 0x00;
    // Without padding the block itself is the number encrypted, so decryption brings back exactly
    // these bytes. The leading zero keeps that number below the modulus, as raw RSA requires.
    const Bytes wrongPadding = Reference(true, signatureBlock, RSA_NO_PADDING);
    EXPECT_THROW(RsaDecryptPkcs1(PrivateKey(), wrongPadding), CipherError);
    // Every bit set: larger than any 2048-bit modulus, so it can never be a ciphertext.
    EXPECT_THROW(RsaDecryptPkcs1(PrivateKey(), Bytes(256, 0xFF)), CipherError);
    EXPECT_THROW(RsaDecryptPkcs1(PrivateKey(), Bytes{}), CipherError);
    // An empty modulus with an ordinary exponent: the key must fail as a CipherError too, not just
    // the data.
    EXPECT_THROW(RsaEncryptPkcs1(RsaPublicKey{{}, {0x01, 0x00, 0x01}}, kMessage), CipherError);
}

}  // namespace
}  // namespace zephyl::crypto
