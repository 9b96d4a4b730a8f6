#pragma once

#include <filesystem>

namespace zephyl::crypto {

// Whether `file` can be read and holds at least one PEM X.509 certificate that OpenSSL can parse
// (other PEM blocks before it are passed over, as the trust store reader does). Never throws.
bool HoldsPemCertificate(const std::filesystem::path& file);

}  // namespace zephyl::crypto
