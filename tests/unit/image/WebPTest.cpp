/*
 * Encodes a small picture losslessly with libwebp while the test runs, so that the expected pixels
 * are known exactly, then sends the bytes through ReadImageSize and DecodeImage and compares size
 * and pixels with what went in.
 */
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <string>
#include <vector>

#include "platform/image/ImageCodec.h"

namespace zephyl::image {
namespace {

// Rich-text editors' pictures often come as WebP: read and decoded like a PNG, lossless pixels
// exact, a damaged file refused.
TEST(WebPTest, APictureIsSizedAndDecodedAndADamagedOneRefused) {
    constexpr int kWidth = 5, kHeight = 3;
    std::vector<std::uint8_t> rgba(kWidth * kHeight * 4);
    for (int i = 0; i < kWidth * kHeight; ++i) {
        rgba[i * 4] = static_cast<std::uint8_t>(i * 10);
        rgba[i * 4 + 1] = 200;
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(255 - i);
        // Opaque throughout: libwebp's lossless encoder may change the colour under fully
        // transparent pixels, and the exact comparison below would then fail.
        rgba[i * 4 + 3] = 255;
    }
    std::uint8_t* encoded = nullptr;
    const std::size_t size =
        WebPEncodeLosslessRGBA(rgba.data(), kWidth, kHeight, kWidth * 4, &encoded);
    ASSERT_GT(size, 0u);
    const std::string webp(reinterpret_cast<const char*>(encoded), size);
    WebPFree(encoded);

    const std::optional<ImageSize> read = ReadImageSize(webp);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, kWidth);
    EXPECT_EQ(read->height, kHeight);
    const std::shared_ptr<Pixels> texture = DecodeImage(webp);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, kWidth);
    EXPECT_EQ(texture->height, kHeight);
    EXPECT_EQ(texture->rgba, rgba);

    // Half the file, a 16-byte header with no picture behind it, and a cut right after the WEBP
    // mark. The stated length keeps the header's NUL bytes in the string.
    for (const std::string& damaged :
         {webp.substr(0, webp.size() / 2), std::string("RIFF\0\0\0\0WEBPVP8 ", 16),
          webp.substr(0, 12)}) {
        EXPECT_EQ(DecodeImage(damaged), nullptr) << damaged.size();
    }
}

}  // namespace
}  // namespace zephyl::image
