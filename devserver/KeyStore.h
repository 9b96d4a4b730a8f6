#pragma once

#include <filesystem>
#include <iosfwd>

#include "RsaKeyPair.h"
#include "platform/crypto/Rsa.h"

namespace zephyl::devserver {

// The server's secrets in its data folder, made on the first start and kept from then on: the
// server's RSA-4096 pair (the app encrypts sign-in bodies with its public half), the app's
// RSA-4096 pair (the server encrypts the AES keys it hands out with its public half; the app gets
// the private half in its settings) and the TLS certificate with its key.
class KeyStore {
public:
    static constexpr int kRsaBits = 4096;

    // Creates the folder and whatever is missing, telling `log` what it made. Throws
    // std::runtime_error with one line naming the file at fault.
    static KeyStore Open(const std::filesystem::path& dataDir, std::ostream& log);

    const RsaKeyPair& ServerKeys() const { return serverKeys_; }
    const RsaKeyPair& AppKeys() const { return appKeys_; }
    // Taken out once, as every request needs them.
    const crypto::RsaPrivateKey& ServerPrivate() const { return serverPrivate_; }
    const crypto::RsaPublicKey& AppPublic() const { return appPublic_; }

    const std::filesystem::path& CertificateFile() const { return certificateFile_; }
    const std::filesystem::path& CertificateKeyFile() const { return certificateKeyFile_; }

private:
    KeyStore(RsaKeyPair serverKeys, RsaKeyPair appKeys, std::filesystem::path certificateFile,
             std::filesystem::path certificateKeyFile);

    RsaKeyPair serverKeys_;
    RsaKeyPair appKeys_;
    crypto::RsaPrivateKey serverPrivate_;
    crypto::RsaPublicKey appPublic_;
    std::filesystem::path certificateFile_;
    std::filesystem::path certificateKeyFile_;
};

}  // namespace zephyl::devserver
