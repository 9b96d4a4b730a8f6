/*
 * Checks the PNG writer by a round trip. Picture builds repeatable RGBA pixels, Written hands them
 * to WritePng through its row callback and reads the file back, and DecodeImage must return the
 * same bytes. A second test makes the callback fail part way and expects the writer to give up at
 * once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "TestFiles.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/PngWriter.h"

namespace zephyl::image {
namespace {

// Pixels whose rows favour each of PNG's filters in turn: flat runs, gradients along and across
// the rows, noise, and transparency.
std::vector<std::uint8_t> Picture(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // The pattern changes every five rows and repeats every twenty: rows 0 to 4 are flat,
            // 15 to 19 are noise, and row 37 gives 37 / 5 = 7, 7 % 4 = 3, noise again.
            switch ((y / 5) % 4) {
                case 0:
                    p[0] = 200, p[1] = 10, p[2] = 90, p[3] = 255;
                    break;
                case 1:
                    // The cast wraps at 256, so x = 86 gives 258 and is stored as 2. Wide pictures
                    // therefore have jumps in the gradient.
                    p[0] = static_cast<std::uint8_t>(x * 3), p[1] = 40, p[2] = 0, p[3] = 255;
                    break;
                case 2:
                    p[0] = p[1] = static_cast<std::uint8_t>(y * 7 + x), p[2] = 9, p[3] = 128;
                    break;
                default:
                    for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>(random());
            }
        }
    return rgba;
}

std::string Written(int width, int height, const std::vector<std::uint8_t>& rgba, bool* ok) {
    const testing_support::ScratchDirectory scratch;
    const std::filesystem::path path = scratch / "picture.png";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    *ok = WritePng(file, width, height, [&](int first, int count, std::uint8_t* into) {
        // Copies `count` whole rows starting at row `first`. With a width of 33, row 32 starts at
        // byte 32 * 33 * 4 = 4224. The cast comes before the multiplication so that the offset is
        // not computed in int.
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(first) * width * 4,
                    static_cast<std::size_t>(count) * width * 4, into);
        return true;
    });
    // Closing flushes what stdio still buffers, so it has to come before the file is read back.
    std::fclose(file);
    return testing_support::ReadFile(path);
}

// Sizes that end inside a band of rows, fill bands exactly, and are one pixel.
TEST(PngWriterTest, WhatIsWrittenDecodesToThePixelsItWasGiven) {
    for (const auto& [width, height] : {std::pair{1, 1}, {33, 37}, {450, 32}, {7, 100}}) {
        const std::vector<std::uint8_t> rgba = Picture(width, height);
        bool ok = false;
        const std::string png = Written(width, height, rgba, &ok);
        ASSERT_TRUE(ok) << width << "x" << height;
        const auto decoded = DecodeImage(png);
        ASSERT_NE(decoded, nullptr) << width << "x" << height;
        EXPECT_EQ(decoded->width, width);
        EXPECT_EQ(decoded->height, height);
        EXPECT_EQ(decoded->rgba, rgba) << width << "x" << height;
    }
}

TEST(PngWriterTest, ARowThatCannotBeReadFailsTheWriting) {
    const testing_support::ScratchDirectory scratch;
    std::FILE* file = std::fopen((scratch / "picture.png").c_str(), "wb");
    int asked = 0;
    // The first call returns true and the second false. The 40 rows must need at least two calls,
    // or the failure would never be reached.
    EXPECT_FALSE(WritePng(file, 10, 40, [&](int, int, std::uint8_t*) { return ++asked < 2; }));
    EXPECT_EQ(asked, 2);  // nothing asked after the failure
    std::fclose(file);
}

}  // namespace
}  // namespace zephyl::image
