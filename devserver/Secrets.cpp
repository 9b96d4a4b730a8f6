/*
 * Draws random bytes from OpenSSL and spells them as hex or as characters of an alphabet, and
 * hashes text with SHA-256. Hex output has two characters per byte, while the digit and
 * alphanumeric forms return exactly the number of characters asked for. A failure in OpenSSL
 * surfaces as an exception, never as a short or empty result.
 */
#include "Secrets.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace zephyl::devserver {
namespace {

std::vector<unsigned char> RandomBytes(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("devserver: the random generator failed");
    return bytes;
}

std::string Hex(const unsigned char* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text += kDigits[data[i] >> 4];
        text += kDigits[data[i] & 0x0f];
    }
    return text;
}

// Uniform picks from `alphabet`: bytes that would favour its first letters are thrown away.
std::string RandomFrom(std::string_view alphabet, std::size_t count) {
    // The largest multiple of the alphabet's size that fits in 256. Ten digits give 250, so bytes
    // 250 to 255 are dropped and each digit keeps 25 byte values; 62 characters give 248.
    const unsigned limit = 256 - 256 % alphabet.size();
    std::string text;
    while (text.size() < count) {
        // Asks only for what is still lacking, so the text cannot overshoot, and dropped bytes
        // lead to another round.
        for (unsigned char byte : RandomBytes(count - text.size()))
            if (byte < limit) text += alphabet[byte % alphabet.size()];
    }
    return text;
}

}  // namespace

std::string RandomHex(std::size_t bytes) {
    const std::vector<unsigned char> random = RandomBytes(bytes);
    return Hex(random.data(), random.size());
}

std::string RandomDigits(std::size_t count) { return RandomFrom("0123456789", count); }

std::string RandomAlphanumeric(std::size_t count) {
    return RandomFrom("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", count);
}

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("devserver: SHA-256 failed");
    return Hex(digest, size);
}

}  // namespace zephyl::devserver
