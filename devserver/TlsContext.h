#pragma once

#include <openssl/types.h>

#include <filesystem>

namespace zephyl::devserver {

// The server's side of TLS: its certificate and key, TLS 1.2 or later.
class TlsContext {
public:
    // Throws std::runtime_error naming the certificate when it or its key cannot be used.
    TlsContext(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile);
    ~TlsContext();
    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    SSL_CTX* Get() const { return context_; }

private:
    SSL_CTX* context_;
};

}  // namespace zephyl::devserver
