#include "platform/image/JpegCodec.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace zephyl::image {

namespace {

// libjpeg reports a damaged picture by calling error_exit, which must not return: it jumps back
// to the decoder's start. Nothing with a destructor lives between the two.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1);
}

// Warnings about damaged data would go to stderr.
void Silence(j_common_ptr) {}

// The decompressor over `bytes`, its header read; false when the header is damaged.
bool ReadHeader(jpeg_decompress_struct& info, ErrorJump& errors, std::string_view bytes) {
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpBack;
    errors.manager.output_message = Silence;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    return jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
}

// Adobe's CMYK is stored inverted: white is 255 in every channel.
void CmykToRgba(const unsigned char* cmyk, std::uint8_t* rgba, unsigned width) {
    for (unsigned x = 0; x < width; ++x, cmyk += 4, rgba += 4) {
        const unsigned k = cmyk[3];
        for (int c = 0; c < 3; ++c) rgba[c] = static_cast<std::uint8_t>(cmyk[c] * k / 255);
        rgba[3] = 255;
    }
}

// Decodes into `texture` (sized from the header); false for a damaged picture.
bool DecodeInto(std::string_view bytes, Pixels& texture, std::vector<unsigned char>& row) {
    jpeg_decompress_struct info;
    ErrorJump errors;
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (!ReadHeader(info, errors, bytes)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    texture.width = static_cast<int>(info.output_width);
    texture.height = static_cast<int>(info.output_height);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
    try {
        texture.rgba.resize(stride * info.output_height);
        row.resize(stride);
    } catch (const std::bad_alloc&) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        std::uint8_t* out = texture.rgba.data() + stride * info.output_scanline;
        JSAMPROW into = cmyk ? row.data() : out;
        jpeg_read_scanlines(&info, &into, 1);
        if (cmyk) CmykToRgba(row.data(), out, info.output_width);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

bool IsJpeg(std::string_view bytes) { return bytes.starts_with("\xFF\xD8"); }

std::optional<ImageSize> ReadJpegSize(std::string_view bytes) {
    // Read from the frame header itself, as the markers before it lead there: a picture is
    // measured before anything of it is decoded, whatever follows the header.
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    std::size_t at = 2;  // after the start-of-image marker
    while (at + 4 <= bytes.size()) {
        if (byte(at) != 0xFF) return std::nullopt;
        const unsigned char marker = byte(at + 1);
        if (marker == 0xFF) {  // fill bytes before a marker
            ++at;
            continue;
        }
        const std::size_t length = static_cast<std::size_t>(byte(at + 2)) << 8 | byte(at + 3);
        if (length < 2) return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
            const int height = byte(at + 5) << 8 | byte(at + 6);
            const int width = byte(at + 7) << 8 | byte(at + 8);
            return ImageSize{width, height};
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // the end, or data, first
        at += 2 + length;
    }
    return std::nullopt;
}

std::shared_ptr<Pixels> DecodeJpeg(std::string_view bytes) {
    // Made before the decoder starts, so that a jump back skips no destructor.
    auto texture = std::make_shared<Pixels>();
    std::vector<unsigned char> row;
    if (!DecodeInto(bytes, *texture, row)) return nullptr;
    return texture;
}

}  // namespace zephyl::image
