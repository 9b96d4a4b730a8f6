#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

// The fuzzer's find: stb built a JPEG's Huffman table past its end, from 21 bytes of header, as
// soon as it read the sizes of the picture's headers (UndefinedBehaviorSanitizer saw the write).
TEST(StbPitfallsTest, JpegsWhoseHuffmanTablesHoldMoreThan256CodesAreRefusedUnread) {
    const std::string baseline = SeedPicture("baseline.jpg");
    const std::string endOfPicture = "\xFF\xD9";
    ASSERT_TRUE(baseline.ends_with(endOfPicture));
    const std::vector<std::string> refused = {
        "\xFF\xD8"s + kOversizedTable,
        // Fill bytes before the start marker, as stb takes them.
        "\xFF\xFF\xFF\xD8"s + kOversizedTable,
        // Counts past the end of the bytes read as 0, as stb reads them.
        "\xFF\xD8\xFF\xC4\x00\x40\x10\xFF\xFF"s,
        // After the first table of a segment, and after the picture's coded data (stb reads the
        // segments that follow a scan too).
        "\xFF\xD8\xFF\xC4\x00\x26\x00"s + std::string(15, '\0') + "\x01\x07" + "\x01" +
            std::string(16, '\x11'),
        baseline.substr(0, baseline.size() - 2) + kOversizedTable + endOfPicture,
    };
    for (const std::string& bytes : refused) {
        EXPECT_TRUE(StbMishandles(bytes));
        EXPECT_FALSE(ReadImageSize(bytes));
        EXPECT_FALSE(DecodeImage(bytes));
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
        const std::shared_ptr<ui::Texture> picture = DecodeImage(bytes);
        ASSERT_TRUE(stated && picture);
        EXPECT_EQ(picture->width, stated->width);
        EXPECT_EQ(picture->height, stated->height);
    }
}

// The fuzzer's finds, kept among its seeds: refused, or decoded to whatever their coefficients
// wrap to, and in the sanitized build without a report.
TEST(StbPitfallsTest, WhatTheFuzzerFoundIsRefusedOrDecodedQuietly) {
    EXPECT_FALSE(DecodeImage(SeedPicture("found-jpeg-huffman-table.jpg")));
    DecodeImage(SeedPicture("found-jpeg-coefficient-overflow.jpg"));
}

}  // namespace
}  // namespace zephyl::image
