#pragma once

#include <filesystem>
#include <string>

namespace zephyl::devserver {

class KeyStore;

// Writes the app's settings for this server as a private file (it holds the app's private key):
// a JSON object with ApiBaseUrl, RsaPublicKeyPem (the server's public key), RsaPrivateKeyPem (the
// app's private key), both on one line, and, over HTTPS, CaFile (the absolute path of the
// server's certificate). Throws std::runtime_error.
void WriteAppSettings(const std::filesystem::path& file, const std::string& apiBaseUrl,
                      const KeyStore& keys, bool withCaFile);

}  // namespace zephyl::devserver
