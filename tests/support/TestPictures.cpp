/*
 * Builds pictures byte by byte for decoder tests, including PNGs whose stated size and real data
 * disagree. Both PNG makers pass deflated zeros through Png, which frames them as chunks with
 * valid lengths and checksums, so that only the mismatch is out of the ordinary. SolidWebP goes
 * through libwebp's encoder instead, and DataAddress can wrap the bytes of either kind.
 */
#include "TestPictures.h"

#include <webp/encode.h>
#include <zlib.h>

#include <stdexcept>
#include <vector>

#include "platform/crypto/Base64.h"

namespace zephyl::testing_support {
namespace {

void AppendBigEndian(std::string& out, std::uint32_t value) {
    // The cast keeps the low byte of each shift: 1024 is written as 00 00 04 00.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

void AppendChunk(std::string& png, const char* type, const std::string& data) {
    // The length counts the data alone, while the checksum below covers the type and the data but
    // not the length.
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    AppendBigEndian(
        png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                              static_cast<uInt>(typed.size()))));
}

// `size` zero bytes, deflated, a block at a time.
std::string DeflatedZeros(std::size_t size) {
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK) throw std::runtime_error("deflateInit");
    const std::vector<Bytef> zeros(1 << 20, 0);
    std::vector<Bytef> out(1 << 16);
    std::string deflated;
    std::size_t left = size;
    int flush = Z_NO_FLUSH;
    do {
        const std::size_t part = std::min(left, zeros.size());
        left -= part;
        // Z_FINISH goes with the last block, which is also the first when `size` is 0: 2.5 MiB
        // takes two full blocks and then half a block with Z_FINISH.
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = const_cast<Bytef*>(zeros.data());
        stream.avail_in = static_cast<uInt>(part);
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            deflated.append(reinterpret_cast<const char*>(out.data()),
                            out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return deflated;
}

std::string Png(int width, int height, const std::string& deflatedRows) {
    std::string header;
    AppendBigEndian(header, static_cast<std::uint32_t>(width));
    AppendBigEndian(header, static_cast<std::uint32_t>(height));
    // The explicit length keeps the zero bytes; without it the string would end after the first
    // two.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits a channel, RGBA
    std::string png = "\x89PNG\r\n\x1a\n";
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", deflatedRows);
    AppendChunk(png, "IEND", "");
    return png;
}

}  // namespace

std::string PngStating(int width, int height) { return Png(width, height, DeflatedZeros(1024)); }

// A 4 × 4 RGBA picture needs only 4 × (1 + 16) = 68 bytes, counting one filter byte a row.
std::string PngUnpackingTo(std::size_t unpacked) { return Png(4, 4, DeflatedZeros(unpacked)); }

std::string SolidWebP(int width, int height, std::uint32_t rgba) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    // The top byte goes first: 0x11223344 becomes R 11, G 22, B 33, A 44 in hexadecimal.
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        for (int c = 0; c < 4; ++c) pixels[i + c] = static_cast<std::uint8_t>(rgba >> (24 - 8 * c));
    std::uint8_t* encoded = nullptr;
    const std::size_t size =
        WebPEncodeLosslessRGBA(pixels.data(), width, height, width * 4, &encoded);
    if (size == 0) throw std::runtime_error("WebPEncodeLosslessRGBA");
    // The encoder allocates the buffer, so it is copied here and then released with WebPFree.
    std::string webp(reinterpret_cast<const char*>(encoded), size);
    WebPFree(encoded);
    return webp;
}

std::string DataAddress(const std::string& mediaType, const std::string& bytes) {
    return "data:" + mediaType + ";base64," +
           crypto::Base64Encode(crypto::Bytes(bytes.begin(), bytes.end()));
}

}  // namespace zephyl::testing_support
