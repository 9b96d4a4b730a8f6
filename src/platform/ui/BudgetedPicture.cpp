/*
 * Tracks one picture's loading, which Loaded, NoRoom or Failed ends by clearing loading_.
 */
#include "platform/ui/BudgetedPicture.h"

#include <utility>

namespace zephyl::ui {

void BudgetedPicture::SetShown(bool shown) {
    shown_ = shown;
    claim_.SetShown(shown);
}

// After a refusal at count 7, it stays false while Changes() is still 7.
bool BudgetedPicture::NeedsLoading(const PictureBudget& budget, bool wanted) const {
    return wanted && !loading_ && !failed_ && !claim_.Holds() &&
           (!noRoomAt_ || (*noRoomAt_ != budget.Changes() && budget.CouldMakeRoom(needed_)));
}

void BudgetedPicture::Loaded(PictureBudget::Claim claim) {
    loading_ = false;
    noRoomAt_.reset();
    claim_ = std::move(claim);
    // The new claim has not heard earlier SetShown calls.
    claim_.SetShown(shown_);
}

void BudgetedPicture::NoRoom(const PictureBudget& budget, std::size_t needed) {
    loading_ = false;
    noRoomAt_ = budget.Changes();
    needed_ = needed;
}

void BudgetedPicture::Failed() {
    loading_ = false;
    failed_ = true;
}

}  // namespace zephyl::ui
