/*
 * Builds the OpenSSL server context from a certificate chain and a PEM key, and frees it again.
 */
#include "TlsContext.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <stdexcept>

namespace zephyl::devserver {

TlsContext::TlsContext(const std::filesystem::path& certificateFile,
                       const std::filesystem::path& keyFile)
    : context_(SSL_CTX_new(TLS_server_method())) {
    // The chain stops at the first failure, so a null context reaches no later call, and the key
    // is checked against the certificate already loaded.
    const bool usable =
        context_ != nullptr && SSL_CTX_set_min_proto_version(context_, TLS1_2_VERSION) == 1 &&
        SSL_CTX_use_certificate_chain_file(context_, certificateFile.c_str()) == 1 &&
        SSL_CTX_use_PrivateKey_file(context_, keyFile.c_str(), SSL_FILETYPE_PEM) == 1 &&
        SSL_CTX_check_private_key(context_) == 1;
    // Errors left in this thread's OpenSSL queue could be mistaken for those of a later TLS call.
    ERR_clear_error();
    if (usable) {
        SSL_CTX_set_options(context_, SSL_OP_NO_COMPRESSION);
        // An idle connection keeps no buffers.
        SSL_CTX_set_mode(context_, SSL_MODE_RELEASE_BUFFERS);
        return;
    }
    // A constructor that throws gets no destructor call, so the context is freed here;
    // SSL_CTX_free accepts null.
    SSL_CTX_free(context_);
    throw std::runtime_error("devserver: cannot use the TLS certificate " +
                             certificateFile.string() + "; remove it to make a new one");
}

TlsContext::~TlsContext() { SSL_CTX_free(context_); }

}  // namespace zephyl::devserver
