/*
 * Loads the server's and the app's RSA pairs from the data folder, generating and saving a pair
 * whose file is not there, and has a TLS certificate made if needed. Open prepares the folder
 * before anything is written to it and builds the KeyStore last, so a failure on the way leaves no
 * half-filled object.
 */
#include "KeyStore.h"

#include <ostream>
#include <stdexcept>
#include <utility>

#include "PrivateFile.h"
#include "TlsCertificate.h"

namespace zephyl::devserver {
namespace {

RsaKeyPair LoadOrGenerate(const std::filesystem::path& file, const char* role, std::ostream& log) {
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        RsaKeyPair keys = RsaKeyPair::FromPem(ReadTextFile(file), file.string());
        // A key of another size stops the start instead of being replaced, so an existing file is
        // not overwritten unasked.
        if (keys.Bits() != KeyStore::kRsaBits)
            throw std::runtime_error("devserver: " + file.string() + " is not a " +
                                     std::to_string(KeyStore::kRsaBits) +
                                     "-bit key; remove it to make a new one");
        return keys;
    }
    log << "zephyl-devserver: generating the " << role << " RSA key pair in " << file.string()
        << std::endl;
    RsaKeyPair keys = RsaKeyPair::Generate(KeyStore::kRsaBits);
    // Saved before it is returned: a pair that cannot be stored is never used, as the next start
    // could not load it.
    WritePrivateFile(file, keys.PrivatePem());
    return keys;
}

}  // namespace

// The component members are derived from serverKeys_ and appKeys_, not from the parameters, which
// are moved from by then. This relies on the pairs being declared first in the class.
KeyStore::KeyStore(RsaKeyPair serverKeys, RsaKeyPair appKeys, std::filesystem::path certificateFile,
                   std::filesystem::path certificateKeyFile)
    : serverKeys_(std::move(serverKeys)),
      appKeys_(std::move(appKeys)),
      serverPrivate_(serverKeys_.PrivateComponents()),
      appPublic_(appKeys_.PublicComponents()),
      certificateFile_(std::move(certificateFile)),
      certificateKeyFile_(std::move(certificateKeyFile)) {}

KeyStore KeyStore::Open(const std::filesystem::path& dataDir, std::ostream& log) {
    CreatePrivateDirectory(dataDir);
    RsaKeyPair serverKeys = LoadOrGenerate(dataDir / "server-rsa-key.pem", "server's", log);
    RsaKeyPair appKeys = LoadOrGenerate(dataDir / "app-rsa-key.pem", "app's", log);
    const std::filesystem::path certificate = dataDir / "tls-certificate.pem";
    const std::filesystem::path certificateKey = dataDir / "tls-key.pem";
    if (EnsureTlsCertificate(certificate, certificateKey))
        log << "zephyl-devserver: made a new TLS certificate " << certificate.string() << std::endl;
    return KeyStore(std::move(serverKeys), std::move(appKeys), certificate, certificateKey);
}

}  // namespace zephyl::devserver
