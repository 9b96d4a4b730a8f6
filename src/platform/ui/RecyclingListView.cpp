/*
 * Shows a long list with few elements by deriving every position from an item's index: item i
 * starts at paddingStart_ + i * Step() along the content. The content's anchored position is the
 * only record of how far the list has scrolled. Refill turns that offset into a range of indices,
 * moves elements that left the range from shown_ to pool_, and takes elements for the new ones.
 * Initialize must run first, since until then the item count is 0 and nothing is shown.
 */
#include "platform/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/engine/ViewLoader.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::ui {

namespace {
constexpr float kSnapDone = 0.5f;  // units from the target at which snapping lands exactly
}

float RecyclingListView::ItemLength() const {
    if (itemSize_ > 0) return itemSize_;
    const engine::Element* item = itemTemplate_.Get();
    if (!item) return 0;
    const engine::Vec2 size = item->LocalRect().Size();
    return VerticalList() ? size.y : size.x;
}

float RecyclingListView::ViewLength() const {
    const engine::Rect view = ViewBounds();
    return VerticalList() ? view.height : view.width;
}

float RecyclingListView::ScrollOffset() const {
    // The content is the viewport's child, anchored at the list's start (see
    // LayOutContent), so its anchored position is the scroll offset.
    const engine::Element* content = Content();
    if (!content) return 0;
    const engine::Vec2 position = content->Rect().anchoredPosition;
    // Scrolling forward moves the content up in a vertical list but left in a horizontal one,
    // hence the minus sign for x.
    return VerticalList() ? position.y : -position.x;
}

void RecyclingListView::SetScrollOffset(float offset) {
    engine::Element* content = Content();
    if (!content) return;
    engine::Vec2 position = content->Rect().anchoredPosition;
    (VerticalList() ? position.y : position.x) = VerticalList() ? offset : -offset;
    SetContentPosition(position);
}

void RecyclingListView::SetPadding(float start, float end) {
    paddingStart_ = start;
    paddingEnd_ = end;
}

void RecyclingListView::Initialize(int count, ItemProvider provider) {
    engine::Element* content = Content();
    // Checked before any state changes, so a list that throws here keeps its former items.
    // ScrollOffset relies on the content being the viewport's direct child.
    if (!content || content->Parent() != &Viewport() || !itemTemplate_.Get() || ItemLength() <= 0)
        throw std::logic_error(
            "list view '" + GetElement().Name() +
            "' needs a content that is its viewport's child and an item template with a length");
    itemCount_ = std::max(count, 0);
    provider_ = std::move(provider);
    // Elements of the former items go to the pool, so the provider may get them for the new items
    // with alreadyInitialised true.
    for (ShownItem& item : shown_) {
        if (engine::Element* element = item.element.Get()) {
            element->SetActive(false);
            pool_.push_back(element);
        }
    }
    shown_.clear();
    // Laying out puts the offset back to 0 and stopping ends any glide, both before Refill reads
    // the offset to choose the first items.
    LayOutContent();
    StopMovement();
    Refill();
}

void RecyclingListView::LayOutContent() {
    engine::Element& content = *Content();
    // Three items of 100 with spacing 10 and paddings 20 and 30 make 50 + 300 + 20 = 370. The max
    // keeps an empty list from subtracting a spacing.
    const float length = paddingStart_ + paddingEnd_ +
                         static_cast<float>(itemCount_) * ItemLength() +
                         static_cast<float>(std::max(itemCount_ - 1, 0)) * spacing_;
    engine::RectTransform rect = content.Rect();
    if (VerticalList()) {
        rect.anchorMin.y = rect.anchorMax.y = rect.pivot.y = 1;
        rect.sizeDelta.y = length;
        rect.anchoredPosition.y = 0;
    } else {
        rect.anchorMin.x = rect.anchorMax.x = rect.pivot.x = 0;
        rect.sizeDelta.x = length;
        rect.anchoredPosition.x = 0;
    }
    content.SetRect(rect);
}

void RecyclingListView::Place(engine::Element& item, int index) const {
    const float length = ItemLength();
    const float start = paddingStart_ + static_cast<float>(index) * Step();
    engine::RectTransform rect = item.Rect();
    if (VerticalList()) {
        rect.anchorMin.y = rect.anchorMax.y = 1;
        rect.sizeDelta.y = length;
        // The anchored position is that of the pivot, so the pivot's share of the length is added
        // to the start: a start of 110, length 100 and pivot 0.5 give y = -160.
        rect.anchoredPosition.y = -start - length * (1 - rect.pivot.y);
    } else {
        rect.anchorMin.x = rect.anchorMax.x = 0;
        rect.sizeDelta.x = length;
        rect.anchoredPosition.x = start + length * rect.pivot.x;
    }
    item.SetRect(rect);
}

// Reuses the most recently pooled element that still exists and isn't about to be destroyed,
// dropping dead entries on the way, and clones the template only when the pool runs out.
engine::Element& RecyclingListView::TakeElement(bool& alreadyInitialised) {
    while (!pool_.empty()) {
        engine::Element* element = pool_.back().Get();
        pool_.pop_back();
        if (!element || element->DestroyPending()) continue;
        element->SetActive(true);
        alreadyInitialised = true;
        return *element;
    }
    engine::Element& copy = UiSystem::Of(*this).Views().Clone(*itemTemplate_.Get(), *Content());
    copy.SetActive(true);
    alreadyInitialised = false;
    return copy;
}

void RecyclingListView::Refill() {
    if (!Content() || !itemTemplate_.Get() || Step() <= 0) return;
    const float offset = ScrollOffset();
    const float step = Step();
    // First item whose end lies past the view's start. With length 100, step 110, no padding and
    // offset 250, floor(150 / 110) + 1 = 2: item 1 ends at 210, item 2 at 320.
    const int first = std::max(
        0, static_cast<int>(std::floor((offset - paddingStart_ - ItemLength()) / step)) + 1);
    // Last item that starts before the view's end: with the same numbers and a view of 300,
    // ceil(550 / 110) - 1 = 4, as item 5 starts exactly at the edge.
    const int last =
        std::min(itemCount_ - 1,
                 static_cast<int>(std::ceil((offset + ViewLength() - paddingStart_) / step)) - 1);

    // Runs before the loop below so that elements scrolled out can serve the items scrolling in.
    // An entry whose element was destroyed is dropped, and its index gets a new element if still
    // in view.
    std::erase_if(shown_, [&](const ShownItem& item) {
        engine::Element* element = item.element.Get();
        if (!element) return true;
        if (item.index >= first && item.index <= last) return false;
        element->SetActive(false);
        pool_.push_back(element);
        return true;
    });
    for (int index = first; index <= last; ++index) {
        // Finds either the entry for this index or the place to insert it, which keeps shown_ in
        // index order.
        auto at = std::lower_bound(shown_.begin(), shown_.end(), index,
                                   [](const ShownItem& item, int i) { return item.index < i; });
        if (at != shown_.end() && at->index == index) continue;
        bool alreadyInitialised = false;
        engine::Element& element = TakeElement(alreadyInitialised);
        Place(element, index);
        shown_.insert(at, ShownItem{&element, index, 0});
        if (provider_)
            GetEngine().Contain(
                "list item " + std::to_string(index) + " of '" + GetElement().Name() + "'",
                [&] { provider_(index, element, alreadyInitialised); });
    }
}

void RecyclingListView::RefreshItemDistances() {
    // From the list's own arithmetic rather than through the transforms, so a
    // centred item is exactly 0 away.
    const float offset = ScrollOffset();
    const float half = ViewLength() / 2;
    for (ShownItem& item : shown_) {
        const float fromViewStart =
            paddingStart_ + static_cast<float>(item.index) * Step() + ItemLength() / 2 - offset;
        // Distance from the view's start grows downwards in a vertical list, while up counts as
        // positive, so the sign flips: in a view of 300, a centre 100 below the top is at +50.
        item.distance = VerticalList() ? half - fromViewStart : fromViewStart - half;
    }
}

void RecyclingListView::CenterItem(int index) {
    if (itemCount_ == 0) return;
    StopMovement();
    const float nearest = static_cast<float>(std::clamp(index, 0, itemCount_ - 1));
    // The offset isn't clamped here: without padding, item 0 of length 100 in a view of 300 needs
    // -100. Paddings of (view - item) / 2 keep the targets within the content.
    SetScrollOffset(paddingStart_ + nearest * Step() + ItemLength() / 2 - ViewLength() / 2);
    Refill();
}

int RecyclingListView::CentredItem() const {
    if (itemCount_ == 0 || Step() <= 0) return 0;
    // Inverse of the offset in CenterItem. With padding 100, length 100, step 110, view 300 and
    // offset 130, it rounds 130 / 110 to item 1. The clamp covers offsets beyond either end.
    const float nearest =
        std::round((ScrollOffset() + ViewLength() / 2 - paddingStart_ - ItemLength() / 2) / Step());
    return std::clamp(static_cast<int>(nearest), 0, itemCount_ - 1);
}

void RecyclingListView::Snap(float dt) {
    if (!snapping_ || IsDragging() || itemCount_ == 0) return;
    const engine::Vec2 velocity = Velocity();
    if (std::abs(VerticalList() ? velocity.y : velocity.x) > snapVelocityThreshold_) return;
    // Ends the rest of the glide, so that from here only the snap moves the content.
    StopMovement();
    const float offset = ScrollOffset();
    const float target = paddingStart_ + static_cast<float>(CentredItem()) * Step() +
                         ItemLength() / 2 - ViewLength() / 2;
    const float remaining = target - offset;
    if (remaining == 0) return;
    // Covers a share of the remaining way each frame, 0.16 at speed 10 and a dt of 0.016. The cap
    // at 1 prevents overshooting on a long frame, and the last stretch is jumped because shrinking
    // steps would hardly ever arrive.
    SetScrollOffset(std::abs(remaining) < kSnapDone
                        ? target
                        : offset + remaining * std::min(1.0f, snapSpeed_ * dt));
}

void RecyclingListView::OnFrame(float dt) {
    // The order matters: the base class scrolls first, Snap corrects the resulting offset, and
    // Refill then picks the items for the final one.
    ScrollRect::OnFrame(dt);
    Snap(dt);
    Refill();
}

void RecyclingListView::Describe(engine::PropertyIO& io) {
    ScrollRect::Describe(io);
    io.Ref("itemTemplate", itemTemplate_);
    io.Field("itemSize", itemSize_);
    io.Field("spacing", spacing_);
    io.Field("paddingStart", paddingStart_);
    io.Field("paddingEnd", paddingEnd_);
    io.Field("snapping", snapping_);
    io.Field("snapSpeed", snapSpeed_);
    io.Field("snapVelocityThreshold", snapVelocityThreshold_);
}

}  // namespace zephyl::ui
