#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/Weak.h"
#include "platform/ui/Adjustable.h"
#include "platform/ui/ScrollRect.h"

namespace zephyl::ui {

// A one-axis scroll view over many items that keeps elements only for the
// items in view. Items are copies of `itemTemplate` placed in `content` (a
// child of the viewport, which the list anchors at its start) one
// after the other (top to bottom when vertical, left to right otherwise),
// `itemSize` long (the template's own length when 0) and `spacing` apart,
// after `paddingStart` and before `paddingEnd`. An item that scrolls out is
// deactivated and kept for reuse; one that scrolls in gets a kept element,
// or a fresh copy when none is left, and the provider fills it for its index.
//
// The snap centre is the middle of the viewport. With snapping on, the list
// comes to rest with the nearest item centred once the user lets go and the
// glide has slowed down.
class RecyclingListView : public ScrollRect, public Adjustable {
public:
    static constexpr std::string_view kTypeName = "RecyclingListView";

    // Fills `item` for `index`. `alreadyInitialised` is false for a fresh copy
    // of the template and true for a reused element, which still shows the
    // item it was last given.
    using ItemProvider =
        std::function<void(int index, engine::Element& item, bool alreadyInitialised)>;

    struct ShownItem {
        engine::Weak<engine::Element> element;
        int index;
        // Signed distance of the item's centre from the snap centre along the
        // list's axis, in the viewport's units (up or right is positive), as of
        // the last RefreshItemDistances.
        float distance;
    };

    // Starts over with `count` items at the start of the list, and fills the
    // view at once.
    void Initialize(int count, ItemProvider provider);
    int ItemCount() const { return itemCount_; }
    // Scrolls at once so that the item at `index` (clamped to the items) sits at the snap centre,
    // and fills the view.
    void CenterItem(int index);
    // The item nearest the snap centre now (0 for an empty list).
    int CentredItem() const;

    // Items in view, in index order.
    std::size_t ShownItemCount() const { return shown_.size(); }
    const ShownItem& GetShownItem(std::size_t position) const { return shown_.at(position); }
    void RefreshItemDistances();

    // Settings; a change takes effect at the next Initialize.
    void SetItemTemplate(engine::Element* item) { itemTemplate_ = item; }
    void SetItemSize(float size) { itemSize_ = size; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    void SetPadding(float start, float end);
    bool Snapping() const { return snapping_; }
    void SetSnapping(bool snapping) { snapping_ = snapping; }

    // A list that snaps is a wheel: it steps by an item, and stands at its centred item.
    bool Adjusts() const override { return snapping_; }
    void Adjust(int direction) override { CenterItem(CentredItem() + (direction > 0 ? 1 : -1)); }
    std::optional<float> AdjustedValue() const override {
        return static_cast<float>(CentredItem());
    }

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnFrame(float dt) override;

private:
    bool VerticalList() const { return Vertical(); }
    float Step() const { return ItemLength() + spacing_; }
    float ItemLength() const;
    // How far the list has scrolled from its start, and the viewport's length.
    float ScrollOffset() const;
    float ViewLength() const;
    void SetScrollOffset(float offset);
    void LayOutContent();
    void Refill();
    void Place(engine::Element& item, int index) const;
    engine::Element& TakeElement(bool& alreadyInitialised);
    void Snap(float dt);

    engine::Weak<engine::Element> itemTemplate_;
    float itemSize_ = 0;
    float spacing_ = 0;
    float paddingStart_ = 0;
    float paddingEnd_ = 0;
    bool snapping_ = false;
    float snapSpeed_ = 10;  // fraction of the remaining way covered per second, times dt
    float snapVelocityThreshold_ = 200;  // units a second below which snapping takes over

    int itemCount_ = 0;
    ItemProvider provider_;
    std::vector<ShownItem> shown_;
    std::vector<engine::Weak<engine::Element>> pool_;
};

}  // namespace zephyl::ui
