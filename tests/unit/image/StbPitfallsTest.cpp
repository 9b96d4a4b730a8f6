#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestFiles.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/StbPitfalls.h"

namespace zephyl::image {
namespace {

using namespace std::string_literals;

std::string SeedPicture(const std::string& name) {
    return testing_support::ReadFile(std::filesystem::path(ZEPHYL_SOURCE_DIR) /
                                     "tests/fuzz/seeds/pictures" / name);
}

// Start of picture, then a Huffman table segment of 19 bytes whose 16 counts are all 255: 4080
// codes where a table holds 256.
const std::string kOversizedTable = "\xFF\xC4\x00\x13\x00"s + std::string(16, '\xFF');

// The fuzzer's finds in stb's JPEG decoder, which libjpeg-turbo stands in for now: stb built a
// Huffman table past its end from 21 bytes of header, read a symbol far outside its table, and
// overflowed an int with a damaged picture's coefficients.
TEST(StbPitfallsTest, DamagedJpegsAreRefusedOrDecodedQuietly) {
    const std::string baseline = SeedPicture("baseline.jpg");
    const std::string endOfPicture = "\xFF\xD9";
    ASSERT_TRUE(baseline.ends_with(endOfPicture));
    // Before the frame: not even the size is read.
    for (const std::string& bytes :
         {"\xFF\xD8"s + kOversizedTable, "\xFF\xD8\xFF\xC4\x00\x40\x10\xFF\xFF"s}) {
        EXPECT_FALSE(ReadImageSize(bytes));
        EXPECT_FALSE(DecodeImage(bytes));
    }
    // After the frame, or the picture's coded data.
    EXPECT_FALSE(
        DecodeImage(baseline.substr(0, baseline.size() - 2) + kOversizedTable + endOfPicture));
    EXPECT_FALSE(DecodeImage(SeedPicture("found-jpeg-huffman-table.jpg")));
    for (const char* found :
         {"found-jpeg-symbol-outside-table.jpg", "found-jpeg-coefficient-overflow.jpg"}) {
        const std::shared_ptr<Pixels> picture = DecodeImage(SeedPicture(found));
        if (!picture) continue;
        EXPECT_EQ(picture->rgba.size(), std::size_t(picture->width) * picture->height * 4);
    }
}

// stb copied a PNG's first image data chunk, when it was empty, from a buffer not yet made, and
// made room for one as long as it said, up to 2 GiB, before reading it.
TEST(StbPitfallsTest, PngsWhoseImageDataIsEmptyFirstOrLongerThanThePictureAreRefused) {
    const std::string png = SeedPicture("rgba.png");
    const std::size_t data = png.find("IDAT") - 4;
    ASSERT_NE(data, std::string::npos);
    const std::string emptyChunk = "\0\0\0\0IDAT\x35\xAF\x06\x1E"s;
    const std::string emptyFirst = png.substr(0, data) + emptyChunk + png.substr(data);
    EXPECT_TRUE(StbMishandles(emptyFirst));
    EXPECT_FALSE(DecodeImage(emptyFirst));
    // The fuzzer's find: a chunk stating 2 GiB in a picture of a few hundred bytes.
    std::string overlong = png;
    overlong.replace(data, 4, "\x7F\xFF\xFF\xF0"s);
    EXPECT_TRUE(StbMishandles(overlong));
    EXPECT_FALSE(DecodeImage(overlong));
    // An empty one after the data is harmless.
    const std::size_t end = png.find("IEND") - 4;
    EXPECT_FALSE(StbMishandles(png.substr(0, end) + emptyChunk + png.substr(end)));
}

// What encoders write is decoded as it was: the pictures the fuzzer starts from.
TEST(StbPitfallsTest, PicturesAsEncodersWriteThemAreDecodedAtTheSizeTheyState) {
    for (const char* name :
         {"alpha.webp", "baseline.jpg", "deep.png", "grey.png", "interlaced.png", "lossless.webp",
          "lossy.webp", "palette.png", "progressive.jpg", "rgba.png"}) {
        SCOPED_TRACE(name);
        const std::string bytes = SeedPicture(name);
        EXPECT_FALSE(StbMishandles(bytes));
        const std::optional<ImageSize> stated = ReadImageSize(bytes);
        const std::shared_ptr<Pixels> picture = DecodeImage(bytes);
        ASSERT_TRUE(stated && picture);
        EXPECT_EQ(picture->width, stated->width);
        EXPECT_EQ(picture->height, stated->height);
    }
}

}  // namespace
}  // namespace zephyl::image
