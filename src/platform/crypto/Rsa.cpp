/*
 * Turns raw RSA key components into an OpenSSL key and runs single-block PKCS#1 v1.5 encryption
 * and decryption with it. FromPublic and FromPrivate pass named components to KeyFromComponents,
 * and the finished key moves into the shared pointer of an RsaKey. Both operations then go through
 * RunPkcs1, which makes a fresh context per call, so the key is the only state that calls share.
 * The free functions build a key for one call and drop it afterwards.
 */
#include "platform/crypto/Rsa.h"

#include <openssl/core_names.h>
#include <openssl/rsa.h>

#include <initializer_list>
#include <vector>

#include "platform/crypto/internal/OpenSsl.h"

namespace zephyl::crypto {
namespace {

// Holds only references, so the name and the bytes must outlive it. That works for a list written
// directly in the call that consumes it.
struct Component {
    const char* name;
    const Bytes& value;
};

// Builds the key straight from its components, without an intermediate encoding.
internal::Pkey KeyFromComponents(std::initializer_list<Component> components, int selection) {
    const internal::ParamBuilder builder(OSSL_PARAM_BLD_new());
    if (!builder) {
        internal::ThrowCipherError("RSA key could not be built");
    }
    // The builder refers to the numbers until the parameters are made, so they live until then.
    std::vector<internal::BigNumber> numbers;
    numbers.reserve(components.size());
    for (const Component& component : components) {
        // With a null target BN_bin2bn allocates the number and reads the bytes as big-endian, so
        // 01 00 01 and 00 01 00 01 both give 65537.
        numbers.emplace_back(BN_bin2bn(component.value.data(),
                                       internal::IntLength(component.value.size()), nullptr));
        if (!numbers.back() ||
            OSSL_PARAM_BLD_push_BN(builder.get(), component.name, numbers.back().get()) != 1) {
            internal::ThrowCipherError("RSA key could not be built");
        }
    }
    const internal::Params params(OSSL_PARAM_BLD_to_param(builder.get()));
    const internal::PkeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* key = nullptr;
    // The selection tells OpenSSL which parts to take from the parameters; it has to match the
    // components that were pushed.
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
        EVP_PKEY_fromdata(context.get(), &key, selection, params.get()) != 1) {
        internal::ThrowCipherError("RSA key could not be built");
    }
    return internal::Pkey(key);
}

using InitOperation = int (*)(EVP_PKEY_CTX*);
using RunOperation = int (*)(EVP_PKEY_CTX*, unsigned char*, std::size_t*, const unsigned char*,
                             std::size_t);

// Encryption and decryption differ only in the two EVP calls.
Bytes RunPkcs1(EVP_PKEY* key, InitOperation init, RunOperation run, const Bytes& input,
               const char* what) {
    const internal::PkeyContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    std::size_t length = 0;
    if (!context || init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
        run(context.get(), nullptr, &length, input.data(), input.size()) != 1) {
        internal::ThrowCipherError(what);
    }
    Bytes output(length);
    if (run(context.get(), output.data(), &length, input.data(), input.size()) != 1) {
        internal::ThrowCipherError(what);
    }
    // The size query gives an upper bound, and the second run stores the real count. With a
    // 2048-bit key the buffer has 256 bytes, but a decrypted 5-byte message leaves 5.
    output.resize(length);
    return output;
}

}  // namespace

// Takes ownership of the key. Copies of an RsaKey share it, and the last one frees it.
RsaKey::RsaKey(evp_pkey_st* key) : key_(key, EVP_PKEY_free) {}

RsaKey RsaKey::FromPublic(const RsaPublicKey& key) {
    return RsaKey(KeyFromComponents(
                      {{OSSL_PKEY_PARAM_RSA_N, key.modulus}, {OSSL_PKEY_PARAM_RSA_E, key.exponent}},
                      EVP_PKEY_PUBLIC_KEY)
                      .release());
}

// dp belongs to p, dq to q, and inverseQ is the inverse of q modulo p, so p and q cannot be
// exchanged on their own. The key pair selection includes the public parts, so such a key can
// encrypt as well.
RsaKey RsaKey::FromPrivate(const RsaPrivateKey& key) {
    return RsaKey(KeyFromComponents({{OSSL_PKEY_PARAM_RSA_N, key.modulus},
                                     {OSSL_PKEY_PARAM_RSA_E, key.exponent},
                                     {OSSL_PKEY_PARAM_RSA_D, key.d},
                                     {OSSL_PKEY_PARAM_RSA_FACTOR1, key.p},
                                     {OSSL_PKEY_PARAM_RSA_FACTOR2, key.q},
                                     {OSSL_PKEY_PARAM_RSA_EXPONENT1, key.dp},
                                     {OSSL_PKEY_PARAM_RSA_EXPONENT2, key.dq},
                                     {OSSL_PKEY_PARAM_RSA_COEFFICIENT1, key.inverseQ}},
                                    EVP_PKEY_KEYPAIR)
                      .release());
}

Bytes RsaKey::EncryptPkcs1(const Bytes& plain) const {
    return RunPkcs1(key_.get(), EVP_PKEY_encrypt_init, EVP_PKEY_encrypt, plain,
                    "RSA encryption failed");
}

Bytes RsaKey::DecryptPkcs1(const Bytes& cipher) const {
    return RunPkcs1(key_.get(), EVP_PKEY_decrypt_init, EVP_PKEY_decrypt, cipher,
                    "RSA decryption failed");
}

Bytes RsaEncryptPkcs1(const RsaPublicKey& key, const Bytes& plain) {
    return RsaKey::FromPublic(key).EncryptPkcs1(plain);
}

Bytes RsaDecryptPkcs1(const RsaPrivateKey& key, const Bytes& cipher) {
    return RsaKey::FromPrivate(key).DecryptPkcs1(cipher);
}

}  // namespace zephyl::crypto
