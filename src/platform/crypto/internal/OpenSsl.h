#pragma once

// Internal to this module: the only header here that includes OpenSSL. The public headers stay
// free of it so that the rest of the app never sees OpenSSL's names.

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <cstddef>
#include <memory>
#include <string_view>

namespace zephyl::crypto::internal {

template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* handle) const {
        Free(handle);
    }
};

using Cipher = std::unique_ptr<EVP_CIPHER, Deleter<EVP_CIPHER_free>>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, Deleter<EVP_CIPHER_CTX_free>>;
using Pkey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using PkeyContext = std::unique_ptr<EVP_PKEY_CTX, Deleter<EVP_PKEY_CTX_free>>;
// Cleared on release: these may hold private key components.
using BigNumber = std::unique_ptr<BIGNUM, Deleter<BN_clear_free>>;
using ParamBuilder = std::unique_ptr<OSSL_PARAM_BLD, Deleter<OSSL_PARAM_BLD_free>>;
using Params = std::unique_ptr<OSSL_PARAM, Deleter<OSSL_PARAM_free>>;

// Throws CipherError with `what` and the reason OpenSSL queued, and empties OpenSSL's error
// queue so that the failure does not surface again in an unrelated later call.
[[noreturn]] void ThrowCipherError(std::string_view what);

// OpenSSL takes lengths as int; larger inputs are refused instead of being cut short.
int IntLength(std::size_t size);

}  // namespace zephyl::crypto::internal
