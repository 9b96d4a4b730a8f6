#pragma once

#include <filesystem>
#include <stdexcept>

#include "core/Settings.h"

namespace zephyl {

// A settings file that cannot be used. The message is one line naming the file and the problem;
// it never quotes a key.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the JSON object of `file`: ApiBaseUrl (https://, or http:// for a loopback host only),
// RsaPublicKeyPem and RsaPrivateKeyPem (one-line PEM keys of at least 2048 bits; the private key's
// halves must agree), an optional CaFile that holds a PEM certificate, and the optional limits
// RequestStallSeconds and RequestDeadlineSeconds (1 to 3600 each) and MaxAnswerBytes (1 to 1 GiB).
// Other members are ignored.
// Throws SettingsError.
Settings ReadSettingsFile(const std::filesystem::path& file);

}  // namespace zephyl
