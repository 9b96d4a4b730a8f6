/*
 * Computes which children of a tall column meet its parent's rect and keeps only those active. Fit
 * sets the height from the child count, NearView turns the viewport into an index range, and
 * ShowNearView hides what left the range and shows what is in it. The children shown, the count
 * and the last child are remembered between passes, so a pass after mere appending need not visit
 * old hidden children.
 */
#include "platform/ui/LazyColumn.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Transforms.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::ui {

namespace {

bool Holds(const std::vector<engine::Weak<engine::Element>>& elements,
           const engine::Element& element) {
    return std::any_of(elements.begin(), elements.end(),
                       [&](const auto& held) { return held.Get() == &element; });
}

// The index, clamped to [0, count], of the first item whose position reaches `at` items.
std::size_t ClampedIndex(double at, std::size_t count) {
    // The negated test also catches NaN. Clamping comes before the cast because converting a
    // negative or too large double to an integer is undefined.
    if (!(at > 0)) return 0;
    return static_cast<std::size_t>(std::min(at, static_cast<double>(count)));
}

}  // namespace

float LazyColumn::ItemHeight() const {
    if (itemHeight > 0) return itemHeight;
    const engine::Element& column = GetElement();
    return column.ChildCount() ? column.Child(0)->LocalRect().height : 0;
}

void LazyColumn::Fit() {
    engine::Element& column = GetElement();
    const std::size_t count = column.ChildCount();
    // There is one gap fewer than there are items: 3 items of 100 with spacing 10 take 3 * 110 -
    // 10 = 320.
    const float items = count ? static_cast<float>(count) * Step() - spacing : 0;
    const float height = paddingTop + items + paddingBottom;
    const engine::Vec2 size = column.Rect().sizeDelta;
    if (size.y != height) column.SetSizeDelta({size.x, height});
}

LazyColumn::Range LazyColumn::NearView() const {
    const engine::Element& column = GetElement();
    const std::size_t count = column.ChildCount();
    const engine::Element* view = column.Parent();
    const float step = Step();
    if (!view || count == 0) return {};
    // Without a positive step no index can be divided out, so all children count as near.
    if (step <= 0) return {0, count};
    const engine::Rect seen = RectInSpaceOf(*view, column);
    const engine::Rect own = column.LocalRect();
    const double reach = static_cast<double>(margin) * seen.height;
    // Item i spans [first - i * step - height, first - i * step] in the column's own space.
    const double first = static_cast<double>(own.y) + own.height - paddingTop;
    const double highest = static_cast<double>(seen.y) + seen.height + reach;
    const double lowest = static_cast<double>(seen.y) - reach;
    // With first 0, items of 100, no spacing, and a range from -600 to -200, begin is ceil((0 -
    // 100 + 200) / 100) = 1 and end is floor(600 / 100) + 1 = 7. Items 1 to 6 are shown; those
    // that merely touch an edge count.
    const std::size_t begin =
        ClampedIndex(std::ceil((first - ItemHeight() - highest) / step), count);
    const std::size_t end = ClampedIndex(std::floor((first - lowest) / step) + 1, count);
    return {begin, std::max(begin, end)};
}

// Compares only the last known child and the shown ones, so the cost does not grow with the list.
// If 10 children were known, one before the last is removed and another appended, index 9 holds a
// different child and the answer is false.
bool LazyColumn::OnlyAppendedSince() const {
    const engine::Element& column = GetElement();
    const std::size_t count = column.ChildCount();
    if (known_ > count) return false;
    if (known_ > 0 && column.Child(known_ - 1) != lastKnown_.Get()) return false;
    return std::all_of(shown_.begin(), shown_.end(), [&](const Shown& entry) {
        return entry.index < count && column.Child(entry.index) == entry.element.Get();
    });
}

// Sets only the vertical values and leaves the horizontal ones to the child. Hanging from the top
// edge, index 2 with paddingTop 5 and a step of 110 lies at -225.
void LazyColumn::Place(engine::Element& child, std::size_t index) const {
    engine::RectTransform rect = child.Rect();
    rect.anchorMin.y = 1;
    rect.anchorMax.y = 1;
    rect.pivot.y = 1;
    rect.sizeDelta.y = ItemHeight();
    rect.anchoredPosition.y = -(paddingTop + static_cast<float>(index) * Step());
    child.SetRect(rect);
}

void LazyColumn::Show(engine::Element& child, std::size_t index) {
    Place(child, index);
    child.SetActive(true);
    shown_.push_back({index, &child});
    auto* item = child.GetComponent<ListItem>();
    // ShowNearView calls this for children that were already shown too; the flag keeps the item
    // from being told twice.
    if (!item || item->shownInList_) return;
    item->shownInList_ = true;
    GetEngine().Contain(*item, "OnShownInList", [item] { item->OnShownInList(); });
}

void LazyColumn::Hide(engine::Element& child) {
    if (auto* item = child.GetComponent<ListItem>(); item && item->shownInList_) {
        item->shownInList_ = false;
        // The engine is asked of the child, not the column, because the child may have been taken
        // out; without an engine the flag is still cleared but the item is not told.
        if (engine::Engine* engine = child.GetEngine())
            engine->Contain(*item, "OnHiddenInList", [item] { item->OnHiddenInList(); });
    }
    child.SetActive(false);
}

void LazyColumn::ShowNearView() {
    engine::Element& column = GetElement();
    const std::size_t count = column.ChildCount();
    const Range range = NearView();
    const bool appended = OnlyAppendedSince();

    // What stays shown; the rest of what was shown is hidden.
    std::vector<engine::Weak<engine::Element>> staying;
    for (const Shown& entry : shown_) {
        engine::Element* child = entry.element.Get();
        if (!child) continue;
        // Stored indices hold only if nothing moved; otherwise the child is asked for its present
        // one.
        const std::size_t index = appended ? entry.index : child->SiblingIndex();
        // A child taken out of the column (to be destroyed over frames) is hidden like the rest.
        if (range.Holds(index) && !child->DestroyPending() && child->Parent() == &column)
            staying.push_back(entry.element);
        else
            Hide(*child);
    }
    // Children come active: those added since the last pass (every child after a change in the
    // middle) are hidden unless they are near the view.
    for (std::size_t i = appended ? known_ : 0; i < count; ++i) {
        engine::Element& child = *column.Child(i);
        if (!range.Holds(i) && !Holds(staying, child)) Hide(child);
    }
    // The list is rebuilt from the range, as Show adds an entry for each child it places.
    shown_.clear();
    for (std::size_t i = range.begin; i < range.end; ++i) {
        engine::Element& child = *column.Child(i);
        if (child.DestroyPending()) continue;
        Show(child, i);
    }
    known_ = count;
    lastKnown_ = count ? column.Child(count - 1) : nullptr;
}

void LazyColumn::Reveal(const engine::Element& child) {
    engine::Element& column = GetElement();
    engine::Element* view = column.Parent();
    if (child.Parent() != &column || !view) return;
    // Brings the height up to date first, so that a child added since the last layout has its
    // place inside the column.
    Fit();
    const engine::Rect seen = RectInSpaceOf(*view, column);
    const engine::Rect own = column.LocalRect();
    const float top =
        own.y + own.height - paddingTop - static_cast<float>(child.SiblingIndex()) * Step();
    const float bottom = top - ItemHeight();
    float lift = 0;  // how far the view must move up, in the column's units
    if (top > seen.y + seen.height)
        lift = top - (seen.y + seen.height);
    else if (bottom < seen.y)
        lift = bottom - seen.y;
    if (lift != 0) {
        if (auto* scroll = view->GetComponent<ScrollRect>()) scroll->StopMovement();
        const engine::Vec2 position = column.Rect().anchoredPosition;
        // Moving the view up means moving the column down. If the child's top is at -100 and the
        // view's at -300, lift is 200 and the column's y falls by 200 at scale 1.
        column.SetAnchoredPosition({position.x, position.y - lift * column.Rect().scale.y});
    }
    ShowNearView();
}

void LazyColumn::Describe(engine::PropertyIO& io) {
    io.Field("spacing", spacing);
    io.Field("paddingTop", paddingTop);
    io.Field("paddingBottom", paddingBottom);
    io.Field("itemHeight", itemHeight);
    io.Field("margin", margin);
}

void LazyColumn::OnEnable() { UiSystem::Of(*this).Layout().LazyColumns().Add(this); }

void LazyColumn::OnDisable() { UiSystem::Of(*this).Layout().LazyColumns().Remove(this); }

}  // namespace zephyl::ui
