#pragma once

#include <filesystem>

namespace zephyl::devserver {

// Makes sure `certificateFile` holds a self-signed certificate for 127.0.0.1 and localhost that is
// valid for at least another day, with its private key in `keyFile`; otherwise makes a new pair
// (an ECDSA P-256 key, valid for a year) and writes both as private files. Returns true when it
// made a new one. Throws std::runtime_error.
bool EnsureTlsCertificate(const std::filesystem::path& certificateFile,
                          const std::filesystem::path& keyFile);

}  // namespace zephyl::devserver
