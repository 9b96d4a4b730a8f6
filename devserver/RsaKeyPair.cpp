/*
 * Creates an RSA key with OpenSSL, or parses one from PEM, and turns it into other forms on
 * request. The factories hand the raw key to an owning pointer, which frees it through the deleter
 * here. The one-line texts go from the key through DER to Base64, while the component getters read
 * each number out of the key as big-endian bytes. Nothing is cached, so each call encodes the key
 * afresh.
 */
#include "RsaKeyPair.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <functional>
#include <stdexcept>

#include "OpenSslHandles.h"
#include "platform/crypto/Base64.h"

namespace zephyl::devserver {
namespace {

using Bytes = crypto::Bytes;

// OpenSSL's i2d functions are called twice: with a null target they only return the length, and
// with a buffer they write to it. The caller passes in the first result as `size`, and zero or
// less means that call failed.
Bytes Der(int size, const std::function<int(unsigned char**)>& encode) {
    if (size <= 0) throw std::runtime_error("devserver: cannot encode an RSA key");
    Bytes der(static_cast<std::size_t>(size));
    // The encoder moves the pointer it is given past what it wrote, so it gets this copy.
    unsigned char* out = der.data();
    encode(&out);
    return der;
}

std::string OneLinePem(const std::string& label, const Bytes& der) {
    return "-----BEGIN " + label + "-----" + crypto::Base64Encode(der) + "-----END " + label +
           "-----";
}

// The bytes carry no leading zeros, so the length follows the value: an exponent of 65537 gives
// the three bytes 01 00 01.
Bytes Component(const EVP_PKEY* key, const char* name) {
    BIGNUM* number = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &number) != 1)
        throw std::runtime_error(std::string("devserver: RSA key lacks ") + name);
    Bytes bytes(static_cast<std::size_t>(BN_num_bytes(number)));
    BN_bn2bin(number, bytes.data());
    // The getter allocated this number for the caller. It may be a private component, so its
    // memory is wiped before release.
    BN_clear_free(number);
    return bytes;
}

}  // namespace

void RsaKeyPair::Free::operator()(evp_pkey_st* key) const { EVP_PKEY_free(key); }

RsaKeyPair RsaKeyPair::Generate(int bits) {
    EVP_PKEY* key = EVP_RSA_gen(static_cast<unsigned int>(bits));
    if (key == nullptr) throw std::runtime_error("devserver: cannot generate an RSA key pair");
    return RsaKeyPair(key);
}

RsaKeyPair RsaKeyPair::FromPem(const std::string& pem, const std::string& origin) {
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    // PEM can hold other kinds of key, such as EC, and those parse without error, hence the type
    // test. Freeing a null key does nothing, so both failures share this branch.
    if (key == nullptr || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(key);
        throw std::runtime_error("devserver: " + origin + " holds no RSA private key");
    }
    return RsaKeyPair(key);
}

int RsaKeyPair::Bits() const { return EVP_PKEY_get_bits(key_.get()); }

std::string RsaKeyPair::PrivatePem() const {
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio ||
        PEM_write_bio_PrivateKey(bio.get(), key_.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw std::runtime_error("devserver: cannot write an RSA key as PEM");
    return MemoryBioText(bio.get());
}

std::string RsaKeyPair::OneLinePublicPem() const {
    const Bytes der = Der(i2d_PUBKEY(key_.get(), nullptr),
                          [&](unsigned char** out) { return i2d_PUBKEY(key_.get(), out); });
    return OneLinePem("PUBLIC KEY", der);
}

std::string RsaKeyPair::OneLinePkcs1PrivatePem() const {
    // The traditional encoding of an RSA private key is PKCS#1.
    const Bytes der = Der(i2d_PrivateKey(key_.get(), nullptr),
                          [&](unsigned char** out) { return i2d_PrivateKey(key_.get(), out); });
    return OneLinePem("RSA PRIVATE KEY", der);
}

crypto::RsaPublicKey RsaKeyPair::PublicComponents() const {
    return {Component(key_.get(), OSSL_PKEY_PARAM_RSA_N),
            Component(key_.get(), OSSL_PKEY_PARAM_RSA_E)};
}

crypto::RsaPrivateKey RsaKeyPair::PrivateComponents() const {
    const EVP_PKEY* key = key_.get();
    // The order counts, because the values are matched to fields by position: modulus, public and
    // private exponent, the two primes, their two CRT exponents and the CRT coefficient.
    return {Component(key, OSSL_PKEY_PARAM_RSA_N),
            Component(key, OSSL_PKEY_PARAM_RSA_E),
            Component(key, OSSL_PKEY_PARAM_RSA_D),
            Component(key, OSSL_PKEY_PARAM_RSA_FACTOR1),
            Component(key, OSSL_PKEY_PARAM_RSA_FACTOR2),
            Component(key, OSSL_PKEY_PARAM_RSA_EXPONENT1),
            Component(key, OSSL_PKEY_PARAM_RSA_EXPONENT2),
            Component(key, OSSL_PKEY_PARAM_RSA_COEFFICIENT1)};
}

}  // namespace zephyl::devserver
