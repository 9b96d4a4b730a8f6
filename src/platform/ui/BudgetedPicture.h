#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/ui/PictureBudget.h"

namespace zephyl::ui {

// Where one picture a view shows from a source it can load again stands with the picture
// budget: whether the view shows it, whether a load is on its way, and what the last one gave.
// The pixels stay with the view, which claims them when they come; once the budget has released
// them, the picture wants loading again as soon as it shows.
class BudgetedPicture {
public:
    // Whether the view shows it now, told whenever the view finds out.
    void SetShown(bool shown);
    bool Shown() const { return shown_; }
    // Whether the view should load it now: it is `wanted` (it shows, say), holds no pixels, has
    // no load on its way and has not failed, and when it last found no room the budget has
    // changed since and could make that room now.
    bool NeedsLoading(const PictureBudget& budget, bool wanted) const;
    bool HoldsPixels() const { return claim_.Holds(); }

    void StartLoading() { loading_ = true; }
    // How the load ended: the pixels came (kept under `claim`), there was no room for decoding
    // them (`needed` bytes), or the picture cannot be had (and is never asked for again).
    void Loaded(PictureBudget::Claim claim);
    void NoRoom(const PictureBudget& budget, std::size_t needed);
    void Failed();
    // The view gave the load up: the picture wants loading again as before.
    void Dropped() { loading_ = false; }
    // The pixels the view holds are wanted again (a new renderer has none of them): the view
    // has let go of them, and the picture wants loading as if the budget had released it.
    void LoadAgain() { claim_ = {}; }

private:
    PictureBudget::Claim claim_;
    bool shown_ = false;
    bool loading_ = false;
    bool failed_ = false;
    std::optional<std::uint64_t> noRoomAt_;  // the budget's Changes() when room was refused
    std::size_t needed_ = 0;                 // and the room that was wanted
};

}  // namespace zephyl::ui
