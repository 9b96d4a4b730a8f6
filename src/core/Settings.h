#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zephyl {

// The app's configuration, read from the settings file at start-up. No value is compiled in.
struct Settings {
    // Scheme and host of the server; every request address is this + a path.
    std::string ApiBaseUrl;
    // The server's public key and the app's private key, each PEM on one line.
    std::string RsaPublicKeyPem;
    std::string RsaPrivateKeyPem;
    // An extra trusted CA certificate (a development server's).
    std::optional<std::filesystem::path> CaFile;
};

}  // namespace zephyl
