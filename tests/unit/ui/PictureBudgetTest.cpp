#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/BudgetedPicture.h"
#include "platform/ui/PictureBudget.h"
#include "platform/ui/Sprite.h"

namespace zephyl::ui {
namespace {

Texture PixelsOf(std::size_t bytes) {
    return {static_cast<int>(bytes / 4), 1, std::vector<std::uint8_t>(bytes, 0x7F)};
}

// A holder as views are: it keeps its picture until the budget asks for it back.
struct Holder {
    std::shared_ptr<const Texture> picture;
    PictureBudget::Claim claim;
    int released = 0;
};

void Hold(PictureBudget& budget, Holder& holder, std::size_t bytes) {
    std::optional<PictureBudget::Room> room = budget.Reserve(bytes * 3);
    ASSERT_TRUE(room) << "no room for " << bytes;
    holder.picture = std::move(*room).Fill(PixelsOf(bytes));
    holder.claim = budget.ClaimPicture(bytes, [&holder] {
        holder.picture.reset();
        ++holder.released;
    });
}

// A decode's room counts at its peak, then as its pixels, which count until the last reference
// to them goes, on whatever thread; what is never filled is given back.
TEST(PictureBudgetTest, RoomsAndPixelsCountUntilTheyGo) {
    PictureBudget budget(1000);
    EXPECT_EQ(budget.Limit(), 1000u);
    std::optional<PictureBudget::Room> room = budget.Reserve(600);
    ASSERT_TRUE(room);
    EXPECT_EQ(budget.Used(), 600u);
    EXPECT_FALSE(budget.Reserve(401)) << "nothing may be released to make room";
    std::shared_ptr<const Texture> picture = std::move(*room).Fill(PixelsOf(200));
    EXPECT_EQ(budget.Used(), 200u);
    EXPECT_EQ(budget.Peak(), 600u);
    EXPECT_EQ(picture->Rgba().size(), 200u);
    {
        std::optional<PictureBudget::Room> unfilled = budget.Reserve(800);
        ASSERT_TRUE(unfilled);
        EXPECT_EQ(budget.Used(), 1000u);
    }
    EXPECT_EQ(budget.Used(), 200u);
    const std::uint64_t changes = budget.Changes();
    std::thread([picture = std::move(picture)]() mutable { picture.reset(); }).join();
    EXPECT_EQ(budget.Used(), 0u);
    EXPECT_GT(budget.Changes(), changes);
    EXPECT_FALSE(budget.Reserve(1001)) << "more than the whole budget";
}

// Room is made by releasing pictures not shown, the one shown least recently first, never one
// shown; when even all of them would not do, nothing is released and there is no room.
TEST(PictureBudgetTest, PicturesNotShownAreReleasedLeastRecentlyShownFirst) {
    PictureBudget budget(1000);
    Holder a, b, c, d;
    Hold(budget, a, 200);
    Hold(budget, b, 200);
    Hold(budget, c, 100);
    Hold(budget, d, 100);
    EXPECT_EQ(budget.Used(), 600u);
    c.claim.SetShown(false);
    const std::uint64_t changes = budget.Changes();
    a.claim.SetShown(false);
    EXPECT_GT(budget.Changes(), changes) << "a picture no longer shown may make room";
    b.claim.SetShown(false);
    b.claim.SetShown(true);  // shown again: b is kept

    // 500 more: c (hidden first) and then a go; b and d, shown, stay.
    std::optional<PictureBudget::Room> room = budget.Reserve(700);
    ASSERT_TRUE(room);
    EXPECT_EQ(c.released, 1);
    EXPECT_EQ(a.released, 1);
    EXPECT_EQ(b.released + d.released, 0);
    EXPECT_FALSE(a.claim.Holds());
    EXPECT_TRUE(b.claim.Holds());
    EXPECT_EQ(budget.Used(), 1000u);
    room.reset();

    EXPECT_FALSE(budget.CouldMakeRoom(800));
    EXPECT_FALSE(budget.Reserve(800)) << "only shown pictures are left";
    EXPECT_EQ(b.released + d.released, 0);
    d.claim.SetShown(false);
    EXPECT_TRUE(budget.CouldMakeRoom(800));
    ASSERT_TRUE(budget.Reserve(800));
    EXPECT_EQ(d.released, 1);
    EXPECT_EQ(b.released, 0);
}

// Where a picture stands: loaded while it is wanted, refused room until the budget changes,
// loaded again once released, and never again once it cannot be had.
TEST(PictureBudgetTest, ABudgetedPictureWantsLoadingWhenItShowsWithoutPixels) {
    PictureBudget budget(1000);
    BudgetedPicture picture;
    EXPECT_FALSE(picture.NeedsLoading(budget, false));
    picture.SetShown(true);
    ASSERT_TRUE(picture.NeedsLoading(budget, true));
    picture.StartLoading();
    EXPECT_FALSE(picture.NeedsLoading(budget, true)) << "one load at a time";
    picture.NoRoom(budget, 500);
    EXPECT_FALSE(picture.NeedsLoading(budget, true)) << "the budget has not changed";
    Holder other;
    Hold(budget, other, 100);
    other.claim.SetShown(false);
    ASSERT_TRUE(picture.NeedsLoading(budget, true));

    picture.StartLoading();
    std::shared_ptr<const Texture> pixels = (*budget.Reserve(300)).Fill(PixelsOf(300));
    picture.Loaded(budget.ClaimPicture(300, [&pixels] { pixels.reset(); }));
    EXPECT_TRUE(picture.HoldsPixels());
    EXPECT_FALSE(picture.NeedsLoading(budget, true));
    picture.SetShown(false);  // its claim is told
    ASSERT_TRUE(budget.Reserve(1000));
    EXPECT_EQ(pixels, nullptr);
    EXPECT_FALSE(picture.HoldsPixels());
    picture.SetShown(true);
    EXPECT_TRUE(picture.NeedsLoading(budget, true)) << "released: loaded again as it shows";

    picture.StartLoading();
    picture.Failed();
    EXPECT_FALSE(picture.NeedsLoading(budget, true));
}

}  // namespace
}  // namespace zephyl::ui
