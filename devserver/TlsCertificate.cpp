/*
 * Keeps a reusable certificate and key pair on disk. EnsureTlsCertificate first asks StillUsable,
 * and when that holds it returns without touching either file. Otherwise it generates a key, has
 * SelfSigned build and sign a certificate around it, and turns both into PEM text through Pem
 * before writing them. An unusable old certificate is not an error but leads to a new pair, while
 * a failed OpenSSL step that is checked while making one throws through Fail.
 */
#include "TlsCertificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "OpenSslHandles.h"
#include "PrivateFile.h"

namespace zephyl::devserver {
namespace {

constexpr long kValidSeconds = 365L * 24 * 3600;
constexpr long kRenewBeforeSeconds = 24L * 3600;

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("devserver: cannot make the TLS certificate: " + what);
}

// Gives null alike for a file that is missing, cannot be opened or holds no PEM certificate, so
// the caller needs one test for all three.
Certificate ReadCertificate(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return nullptr;
    Bio bio(BIO_new_file(file.c_str(), "r"));
    if (!bio) return nullptr;
    return Certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
}

bool StillUsable(const std::filesystem::path& certificateFile,
                 const std::filesystem::path& keyFile) {
    std::error_code error;
    if (!std::filesystem::exists(keyFile, error)) return false;
    Certificate certificate = ReadCertificate(certificateFile);
    if (!certificate) return false;
    time_t soon = time(nullptr) + kRenewBeforeSeconds;
    // X509_cmp_time gives 1 when the end lies after `soon`, -1 when it does not and 0 when the
    // time cannot be read, so an unreadable end also counts as unusable. A certificate with 23
    // hours left is replaced, one with 25 hours left is kept.
    return X509_cmp_time(X509_get0_notAfter(certificate.get()), &soon) > 0;
}

// The certificate stands as both issuer and subject in the context. The "hash" value is computed
// from the subject's public key, so the key must be set before this is called. X509_add_ext stores
// a copy, hence the extension is freed on success as well as on failure.
void AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr || X509_add_ext(certificate, extension, -1) != 1) {
        X509_EXTENSION_free(extension);
        Fail("extension " + std::string(value));
    }
    X509_EXTENSION_free(extension);
}

Certificate SelfSigned(EVP_PKEY* key) {
    Certificate certificate(X509_new());
    if (!certificate) Fail("out of memory");
    X509_set_version(certificate.get(), X509_VERSION_3);
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1) Fail("no random serial number");
    serial[0] &= 0x7f;  // a positive number
    BIGNUM* serialNumber = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(serialNumber, X509_get_serialNumber(certificate.get()));
    BN_free(serialNumber);
    // Starting a minute in the past lets a client whose clock runs slightly behind accept the
    // certificate at once.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValidSeconds);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("zephyl-devserver"), -1, -1,
                               0);
    X509_set_issuer_name(certificate.get(), name);
    // Its own authority: the app trusts exactly this certificate through its CaFile setting.
    AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(certificate.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(certificate.get(), NID_subject_key_identifier, "hash");
    AddExtension(certificate.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // The signature covers all fields and extensions, so nothing may be changed after it.
    // X509_sign returns the signature's length, or 0 on failure.
    if (X509_sign(certificate.get(), key, EVP_sha256()) == 0) Fail("signing failed");
    return certificate;
}

template <typename Write>
std::string Pem(Write write) {
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || write(bio.get()) != 1) Fail("PEM encoding failed");
    return MemoryBioText(bio.get());
}

}  // namespace

bool EnsureTlsCertificate(const std::filesystem::path& certificateFile,
                          const std::filesystem::path& keyFile) {
    if (StillUsable(certificateFile, keyFile)) return false;
    PrivateKey key(EVP_EC_gen("P-256"));
    if (!key) Fail("no EC key");
    Certificate certificate = SelfSigned(key.get());
    // The null cipher leaves the PEM key without a passphrase.
    WritePrivateFile(keyFile, Pem([&](BIO* bio) {
                         return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0,
                                                         nullptr, nullptr);
                     }));
    WritePrivateFile(certificateFile,
                     Pem([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate.get()); }));
    return true;
}

}  // namespace zephyl::devserver
