#include "platform/crypto/Certificates.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

#include "platform/crypto/internal/OpenSsl.h"

namespace zephyl::crypto {

bool HoldsPemCertificate(const std::filesystem::path& file) {
    using Bio = std::unique_ptr<BIO, internal::Deleter<BIO_free>>;
    using Certificate = std::unique_ptr<X509, internal::Deleter<X509_free>>;
    const Bio in(BIO_new_file(file.c_str(), "r"));
    const Certificate certificate(in ? PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr)
                                     : nullptr);
    // A refusal is an answer here, not an error to surface in a later unrelated call.
    ERR_clear_error();
    return certificate != nullptr;
}

}  // namespace zephyl::crypto
