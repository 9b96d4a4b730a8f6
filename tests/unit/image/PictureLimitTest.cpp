#include <gtest/gtest.h>

#include <string>

#include "ResidentSet.h"
#include "TestPictures.h"
#include "platform/image/ImageCodec.h"
#include "platform/ui/DecodeRoom.h"
#include "platform/ui/PictureBudget.h"

namespace zephyl::image {
namespace {

using testing_support::PngStating;
using ui::DecodeInRoom;
using ui::DecodeRoom;
using ui::ReserveDecodeRoom;

// A JPEG whose frame header states `width` × `height`, with nothing after it.
std::string JpegStating(int width, int height) {
    std::string jpeg = "\xFF\xD8\xFF\xC0";
    jpeg += std::string("\x00\x11\x08", 3);
    jpeg += static_cast<char>(height >> 8);
    jpeg += static_cast<char>(height & 0xFF);
    jpeg += static_cast<char>(width >> 8);
    jpeg += static_cast<char>(width & 0xFF);
    jpeg += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return jpeg;
}

// Whatever a picture's header states is checked before anything is decoded: over 4096 on either
// side nothing is decoded and no room is set aside, from any source.
TEST(PictureLimitTest, StatedSizesOverTheLimitAreRefusedBeforeDecoding) {
    const struct {
        const char* name;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"PNG of 23000 × 23000", PngStating(23000, 23000), "23000x23000 pixels is over the limit"},
        {"JPEG of 23000 × 23000", JpegStating(23000, 23000),
         "23000x23000 pixels is over the limit"},
        {"PNG one too wide", PngStating(kMaxSide + 1, 1), "4097x1 pixels"},
        {"PNG one too tall", PngStating(1, kMaxSide + 1), "1x4097 pixels"},
        {"not a picture", "<html>", "not a PNG, JPEG or WebP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeImage(c.bytes), nullptr);
        ui::PictureBudget budget;
        const DecodeRoom decode = ReserveDecodeRoom(c.bytes, budget);
        EXPECT_FALSE(decode.room);
        EXPECT_FALSE(decode.noRoom);
        EXPECT_NE(decode.problem.find(c.problem), std::string::npos) << decode.problem;
        EXPECT_EQ(budget.Peak(), 0u);
    }
    const std::optional<ImageSize> stated = ReadImageSize(PngStating(23000, 23000));
    ASSERT_TRUE(stated);
    EXPECT_EQ(stated->width, 23000);
}

// A PNG whose data unpacks to far more than its header calls for fails as damaged without
// unpacking it: the decoder is held to the room its stated size takes.
TEST(PictureLimitTest, DataUnpackingPastTheStatedSizeIsDamaged) {
    const std::string bomb = testing_support::PngUnpackingTo(std::size_t{128} << 20);
    testing_support::ResetPeakResidentSet();
    const std::size_t before = testing_support::ResidentBytes();
    EXPECT_EQ(DecodeImage(bomb), nullptr);
    ui::PictureBudget budget;
    DecodeRoom decode = ReserveDecodeRoom(bomb, budget);
    ASSERT_TRUE(decode.room);
    EXPECT_LT(decode.room->Bytes(), 1u << 20);
    EXPECT_EQ(DecodeInRoom(bomb, std::move(*decode.room)), nullptr);
    if (testing_support::kResidentSetBoundsMemory) {
        EXPECT_LT(testing_support::PeakResidentBytes() - before, std::size_t{32} << 20);
    }
    EXPECT_EQ(budget.Used(), 0u);
}

// A picture fits the room its decoding is said to take, at the largest size allowed, and its
// pixels then count as themselves; one that cannot fit the whole budget is said so, one that
// finds no room now is told apart.
TEST(PictureLimitTest, APictureDecodesWithinItsRoomAndCountsAsItsPixels) {
    const std::string largest = testing_support::SolidWebP(kMaxSide, kMaxSide, 0x336699FF);
    ui::PictureBudget budget(DecodingBytes(largest, {kMaxSide, kMaxSide}) + 1);
    DecodeRoom decode = ReserveDecodeRoom(largest, budget);
    ASSERT_TRUE(decode.room) << decode.problem;
    EXPECT_EQ(decode.room->Bytes(), DecodingBytes(largest, {kMaxSide, kMaxSide}));
    const std::shared_ptr<const ui::Texture> picture =
        DecodeInRoom(largest, std::move(*decode.room));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Rgba()[4], 0x33);
    EXPECT_EQ(budget.Used(), std::size_t{kMaxSide} * kMaxSide * 4);

    const DecodeRoom second = ReserveDecodeRoom(largest, budget);
    EXPECT_FALSE(second.room);
    EXPECT_TRUE(second.noRoom) << "the first is not the budget's to release";

    ui::PictureBudget small(1 << 20);
    const DecodeRoom tooLarge = ReserveDecodeRoom(largest, small);
    EXPECT_FALSE(tooLarge.noRoom);
    EXPECT_NE(tooLarge.problem.find("whole picture budget"), std::string::npos);
}

}  // namespace
}  // namespace zephyl::image
