#include "platform/image/ImageCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

namespace zephyl::image {
namespace {

// What stb may still allocate on this thread for the decode under way; unbounded outside one.
// A PNG's compressed data can unpack to far more than its header states, which only a limit on
// the allocations themselves catches.
thread_local std::optional<std::size_t> tAllowance;

// Each block starts with its size, so that freeing gives it back.
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);

void* Allocate(std::size_t bytes) {
    if (tAllowance && bytes > *tAllowance) return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(bytes + kBlockHeader));
    if (!block) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = bytes;
    if (tAllowance) *tAllowance -= bytes;
    return block + kBlockHeader;
}

void Free(void* pointer) {
    if (!pointer) return;
    unsigned char* block = static_cast<unsigned char*>(pointer) - kBlockHeader;
    if (tAllowance) *tAllowance += *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

void* Reallocate(void* pointer, std::size_t bytes) {
    if (!pointer) return Allocate(bytes);
    unsigned char* block = static_cast<unsigned char*>(pointer) - kBlockHeader;
    const std::size_t old = *reinterpret_cast<std::size_t*>(block);
    if (tAllowance && bytes > old && bytes - old > *tAllowance) return nullptr;
    auto* moved = static_cast<unsigned char*>(std::realloc(block, bytes + kBlockHeader));
    if (!moved) return nullptr;
    *reinterpret_cast<std::size_t*>(moved) = bytes;
    if (tAllowance) *tAllowance = *tAllowance + old - bytes;
    return moved + kBlockHeader;
}

}  // namespace
}  // namespace zephyl::image

// stb keeps its failure text and load switches per thread, so decoding on a worker thread
// while the main loop decodes too is safe.
#define STBI_MALLOC(size) zephyl::image::Allocate(size)
#define STBI_REALLOC(pointer, size) zephyl::image::Reallocate(pointer, size)
#define STBI_FREE(pointer) zephyl::image::Free(pointer)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#include <webp/decode.h>

#include "platform/image/JpegCodec.h"
#include "platform/image/StbPitfalls.h"

namespace zephyl::image {

namespace {

// stb takes the length as an int, so above 2147483647 bytes the casts in the callers would change
// it.
bool FitsStb(std::string_view bytes) {
    return !bytes.empty() && bytes.size() <= static_cast<std::size_t>(INT32_MAX);
}

const stbi_uc* Data(std::string_view bytes) {
    return reinterpret_cast<const stbi_uc*>(bytes.data());
}

// A WebP file: "RIFF", its length, "WEBP".
bool IsWebP(std::string_view bytes) {
    return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP";
}

// The size a PNG's header chunk states, read where stb gives none: it refuses to size a picture
// it would not decode (over 2^30 bytes of pixels), which would hide how large it claims to be.
std::optional<ImageSize> PngStatedSize(std::string_view bytes) {
    if (bytes.size() < 24 || bytes.substr(0, 8) != "\x89PNG\r\n\x1a\n" ||
        bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    auto at = [&](std::size_t offset) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
        return static_cast<int>(std::min<std::uint32_t>(value, INT32_MAX));
    };
    return ImageSize{at(16), at(20)};
}

std::size_t PixelBytes(ImageSize size) {
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
}

// Holds stb to `bytes` on this thread while it lives.
class StbAllowance {
public:
    explicit StbAllowance(std::size_t bytes) { tAllowance = bytes; }
    ~StbAllowance() { tAllowance.reset(); }
    StbAllowance(const StbAllowance&) = delete;
    StbAllowance& operator=(const StbAllowance&) = delete;
};

// The pixels of a picture whose header states `size`, decoded within `limit` bytes.
std::optional<Pixels> Decode(std::string_view bytes, ImageSize size, std::size_t limit) {
    if (OverSizeLimit(size)) return std::nullopt;
    const std::size_t pixelBytes = PixelBytes(size);
    Pixels picture;
    picture.width = size.width;
    picture.height = size.height;
    if (IsWebP(bytes)) {
        // Straight into our pixels: libwebp sizes its own buffers by the header alone.
        picture.rgba.resize(pixelBytes);
        if (!WebPDecodeRGBAInto(Data(bytes), bytes.size(), picture.rgba.data(), pixelBytes,
                                size.width * 4))
            return std::nullopt;
        return picture;
    }
    if (IsJpeg(bytes)) {
        std::shared_ptr<Pixels> jpeg = DecodeJpeg(bytes);
        if (!jpeg || jpeg->width != size.width || jpeg->height != size.height) return std::nullopt;
        return std::move(*jpeg);
    }
    if (StbMishandles(bytes)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = nullptr;
    {
        // Our copy of the pixels is made once stb holds only its own: the limit less them.
        const StbAllowance allowance(limit > pixelBytes ? limit - pixelBytes : 0);
        pixels = stbi_load_from_memory(Data(bytes), static_cast<int>(bytes.size()), &w, &h,
                                       &channels, 4);
    }
    if (!pixels) return std::nullopt;
    if (w == size.width && h == size.height) picture.rgba.assign(pixels, pixels + pixelBytes);
    stbi_image_free(pixels);
    if (picture.rgba.empty()) return std::nullopt;
    return picture;
}

}  // namespace

std::optional<ImageSize> ReadImageSize(std::string_view bytes) {
    if (IsJpeg(bytes)) return ReadJpegSize(bytes);
    if (!FitsStb(bytes)) return std::nullopt;
    ImageSize size;
    if (IsWebP(bytes)) {
        if (!WebPGetInfo(Data(bytes), bytes.size(), &size.width, &size.height)) return std::nullopt;
        return size;
    }
    int channels = 0;
    if (!stbi_info_from_memory(Data(bytes), static_cast<int>(bytes.size()), &size.width,
                               &size.height, &channels))
        return PngStatedSize(bytes);
    return size;
}

std::optional<std::string> OverSizeLimit(ImageSize size) {
    if (size.width <= 0 || size.height <= 0) return "a picture of no pixels";
    if (size.width <= kMaxSide && size.height <= kMaxSide) return std::nullopt;
    return "a picture of " + std::to_string(size.width) + "x" + std::to_string(size.height) +
           " pixels is over the limit of " + std::to_string(kMaxSide) + "x" +
           std::to_string(kMaxSide);
}

std::size_t DecodingBytes(std::string_view bytes, ImageSize size) {
    // Measured at their peaks: libwebp decodes into our pixels beside a copy of its own at most;
    // stb takes up to 3.5 times the pixels for an interlaced 8-bit PNG with alpha or a
    // progressive JPEG (inflated rows and a pass, or planes and coefficients; our copy comes
    // after), and twice that for a PNG of 16 bits a channel. Beside them each decoder keeps
    // some state of its own, whatever the size (a JPEG decoder's tables, a PNG's data read in).
    constexpr std::size_t kDecoderState = 64u << 10;
    if (IsWebP(bytes)) return PixelBytes(size) * 2 + kDecoderState;
    const bool sixteenBits =
        FitsStb(bytes) && stbi_is_16_bit_from_memory(Data(bytes), static_cast<int>(bytes.size()));
    return PixelBytes(size) * (sixteenBits ? 14 : 7) / 2 + kDecoderState;
}

std::shared_ptr<Pixels> DecodeImage(std::string_view bytes) {
    const std::optional<ImageSize> size = ReadImageSize(bytes);
    if (!size) return nullptr;
    std::optional<Pixels> picture = Decode(bytes, *size, DecodingBytes(bytes, *size));
    return picture ? std::make_shared<Pixels>(std::move(*picture)) : nullptr;
}

std::optional<Pixels> DecodeImageWithin(std::string_view bytes, std::size_t limit) {
    const std::optional<ImageSize> size = ReadImageSize(bytes);
    if (!size) return std::nullopt;
    return Decode(bytes, *size, limit);
}

std::string EncodePng(int width, int height, const std::uint8_t* rgba, int stride) {
    std::string out;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    stbi_write_png_to_func(append, &out, width, height, 4, rgba, stride);
    return out;
}

}  // namespace zephyl::image
