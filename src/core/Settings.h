#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zephyl {

// The app's configuration, read from the settings file at start-up. No value is compiled in.
struct Settings {
    // Scheme and host of the server, without a final '/'.
    std::string ApiBaseUrl;
    // The server's public key and the app's private key, each PEM on one line.
    std::string RsaPublicKeyPem;
    std::string RsaPrivateKeyPem;
    // An extra trusted CA certificate (a development server's).
    std::optional<std::filesystem::path> CaFile;
    // Limits of every transfer: how long it may go without a byte, the whole exchange's time and
    // the answer body's size. Nothing: the HTTP client's own defaults (30 s, 60 s, 8 MiB).
    std::optional<long> RequestStallSeconds;
    std::optional<long> RequestDeadlineSeconds;
    std::optional<std::size_t> MaxAnswerBytes;

    // The address of a server path ("/account/api/v1/..."): the one place where the base address
    // is joined, so every request goes to the server of the settings.
    std::string ServerAddress(std::string_view path) const {
        std::string address = ApiBaseUrl;
        address += path;
        return address;
    }
};

}  // namespace zephyl
