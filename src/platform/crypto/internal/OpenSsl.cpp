/*
 * Turns OpenSSL failures into exceptions and checks sizes before they reach its int parameters.
 * ThrowCipherError drains the calling thread's error queue before it throws.
 */
#include "platform/crypto/internal/OpenSsl.h"

#include <openssl/err.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "platform/crypto/CryptoError.h"

namespace zephyl::crypto::internal {

void ThrowCipherError(std::string_view what) {
    std::string message(what);
    // The first queued error is the cause; later ones are its consequences.
    if (const unsigned long code = ERR_get_error(); code != 0) {
        // OpenSSL may have no text for a code; the message is then `what` alone.
        if (const char* reason = ERR_reason_error_string(code)) {
            message += ": ";
            message += reason;
        }
    }
    ERR_clear_error();
    throw CipherError(message);
}

int IntLength(std::size_t size) {
    // INT_MAX itself still passes; one byte more throws.
    if (size > static_cast<std::size_t>(INT_MAX)) {
        throw std::length_error("data of " + std::to_string(size) + " bytes is too large");
    }
    return static_cast<int>(size);
}

}  // namespace zephyl::crypto::internal
