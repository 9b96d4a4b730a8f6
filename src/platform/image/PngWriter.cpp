/*
 * Streams a PNG to an open file while holding one band of pixels, one earlier row and one buffer
 * of compressed data. Each row read from the callback is filtered against the row above it, fed to
 * a single zlib stream that spans the whole picture, and written out as IDAT chunks when the
 * buffer fills. Rows must therefore arrive from top to bottom, and the first failure stops the
 * work, leaving what was already written in the file.
 */
#include "platform/image/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace zephyl::image {

namespace {

// A read asks for at most this many rows: a picture 40 rows high is read as 16, 16 and 8.
constexpr int kBandRows = 16;
constexpr std::size_t kChunkBytes = 64 * 1024;  // of compressed data in one IDAT chunk

void PutBigEndian(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

// Writes length, type, data and checksum in that order. The length counts the data alone, while
// the checksum covers type and data but not the length. The type must be four characters, since it
// fills the last four bytes of head.
bool WriteChunk(std::FILE* file, std::string_view type, const std::uint8_t* data,
                std::size_t size) {
    std::array<std::uint8_t, 8> head{};
    PutBigEndian(head.data(), static_cast<std::uint32_t>(size));
    std::copy(type.begin(), type.end(), head.begin() + 4);
    uLong crc = crc32(0, head.data() + 4, 4);
    // zlib's crc32 returns its starting value when given a null buffer, which would discard the
    // checksum of the type, so an empty chunk such as IEND skips this call.
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
    std::array<std::uint8_t, 4> tail{};
    PutBigEndian(tail.data(), static_cast<std::uint32_t>(crc));
    return std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
           (size == 0 || std::fwrite(data, 1, size, file) == size) &&
           std::fwrite(tail.data(), 1, tail.size(), file) == tail.size();
}

// Picks whichever of left, above and upper left lies nearest to a + b - c. With a = 10, b = 20, c
// = 15 the estimate is 15, the distances are 5, 5 and 0, and c wins. Ties must go to a, then b,
// because a decoder repeats the same choice.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// One row as PNG filters it: the filter of the five whose bytes add up to the least (as signed
// values) and the filtered bytes after it, as the format's authors advise.
void FilterRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t bytes,
               std::vector<std::uint8_t>& best, std::vector<std::uint8_t>& trial) {
    // A negative score marks that no filter has been tried, so filter 0 is always accepted first;
    // on a tie the lower filter number stays.
    long bestScore = -1;
    for (std::uint8_t filter = 0; filter < 5; ++filter) {
        trial[0] = filter;
        long score = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            // The left neighbour is the same channel one pixel back, four bytes away; the first
            // pixel has none and uses 0. Predictions use the unfiltered bytes, which a decoder has
            // rebuilt by then.
            const int a = i >= 4 ? row[i - 4] : 0, b = above[i], c = i >= 4 ? above[i - 4] : 0;
            const int predicted = filter == 1   ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                  : filter == 4 ? Paeth(a, b, c)
                                                : 0;
            // The difference wraps modulo 256, and a decoder undoes it by adding the prediction
            // back: 10 - 12 is stored as 254 and scores 2.
            const auto out = static_cast<std::uint8_t>(row[i] - predicted);
            trial[i + 1] = out;
            score += out < 128 ? out : 256 - out;
        }
        if (bestScore < 0 || score < bestScore) {
            bestScore = score;
            // Swapping keeps the winner without copying; the older buffer is fully overwritten by
            // the next filter. Both need bytes + 1 elements.
            best.swap(trial);
        }
    }
}

}  // namespace

bool WritePng(std::FILE* file, int width, int height, const ReadRows& read) {
    if (width <= 0 || height <= 0) return false;
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                               '\r', '\n', 0x1A, '\n'};
    std::array<std::uint8_t, 13> header{};
    PutBigEndian(header.data(), static_cast<std::uint32_t>(width));
    PutBigEndian(header.data() + 4, static_cast<std::uint32_t>(height));
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA; compression, filtering and interlace stay 0
    if (std::fwrite(kSignature.data(), 1, kSignature.size(), file) != kSignature.size() ||
        !WriteChunk(file, "IHDR", header.data(), header.size()))
        return false;

    z_stream zip{};
    if (deflateInit(&zip, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // The row above the first one counts as zeros. It is a separate copy because the next read
    // overwrites the band, yet its first row still needs the last row of the band before.
    std::vector<std::uint8_t> band(rowBytes * kBandRows), above(rowBytes, 0);
    std::vector<std::uint8_t> filtered(rowBytes + 1), trial(rowBytes + 1);
    std::vector<std::uint8_t> out(kChunkBytes);
    zip.next_out = out.data();
    zip.avail_out = static_cast<uInt>(out.size());
    bool ok = true;
    // Hands the compressed bytes on as chunks whenever the buffer fills, and at the end.
    auto deflateSome = [&](int flush) {
        int status = Z_OK;
        do {
            status = deflate(&zip, flush);
            if (status == Z_STREAM_ERROR) return false;
            // Without a flush, only a full buffer becomes a chunk, so output of several rows can
            // share one. Finishing also writes a partly filled buffer, but never an empty one.
            if (zip.avail_out == 0 || (flush == Z_FINISH && zip.avail_out < out.size())) {
                if (!WriteChunk(file, "IDAT", out.data(), out.size() - zip.avail_out)) return false;
                zip.next_out = out.data();
                zip.avail_out = static_cast<uInt>(out.size());
            }
        } while (zip.avail_in > 0 || (flush == Z_FINISH && status != Z_STREAM_END));
        return true;
    };
    for (int first = 0; ok && first < height; first += kBandRows) {
        const int count = std::min(kBandRows, height - first);
        if (!read(first, count, band.data())) {
            ok = false;
            break;
        }
        for (int r = 0; ok && r < count; ++r) {
            const std::uint8_t* row = band.data() + rowBytes * r;
            FilterRow(row, above.data(), rowBytes, filtered, trial);
            std::copy(row, row + rowBytes, above.begin());
            zip.next_in = filtered.data();
            zip.avail_in = static_cast<uInt>(filtered.size());
            ok = deflateSome(Z_NO_FLUSH);
        }
    }
    if (ok) {
        zip.next_in = nullptr;
        zip.avail_in = 0;
        ok = deflateSome(Z_FINISH);
    }
    // Reached after a failed read or write as well, so zlib's state is released before the result
    // is returned.
    deflateEnd(&zip);
    return ok && WriteChunk(file, "IEND", nullptr, 0);
}

}  // namespace zephyl::image
