/*
 * Builds a column of numbers, moves it in whole item steps and derives the look and the value of
 * the drum from where the items stand. A drag event goes through StepTo, which moves the content
 * and refreshes the items, and then WrapAround, which reorders them and puts the content back at
 * its resting height. Adjust follows the same order. The measurements taken in OnFirstShow drive
 * all of this, and until they exist RefreshItems returns without doing anything. The chosen values
 * live in static members, so drums of different parts together form one date.
 */
#include "screens/profile/DateControl.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "core/AppServices.h"
#include "core/Utils.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/engine/ViewLoader.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Transforms.h"
#include "screens/ScreenRegistry.h"
#include "screens/profile/BirthdayWheelRules.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(DateControl)

namespace {

// Listed in the order of the ItemType values 0, 1 and 2; a new part has to be added at the same
// position in both.
constexpr std::array<std::string_view, 3> kItemTypeNames = {"_year", "_month", "_day"};
// An item this close to the highlight line is the drum's value.
constexpr float kHighlightDistance = 15;
// Delay before the first refresh, giving the layout time to place the new copies; RefreshItems
// depends on their world positions.
constexpr double kLayoutSettleSeconds = 0.05;
// The day drum's bottom threshold lies this much further down.
constexpr float kDayDrumExtra = 95;

}  // namespace

std::int32_t DateControl::_year = 0;
std::int32_t DateControl::_month = 0;
std::int32_t DateControl::_day = 0;

std::string DateControl::GetDateInfo() {
    return std::to_string(_year) + "-" + std::to_string(_month) + "-" + std::to_string(_day);
}

void DateControl::Describe(engine::PropertyIO& io) {
    ui::EnumField(io, "_itemtype", _itemtype, kItemTypeNames);
    curve_scale.Describe(io, "curve_scale");
    curve_color.Describe(io, "curve_color");
    io.Field("itemColor_hig", itemColor_hig);
}

// The highlight target is looked up through the parent, so a drum without a parent fails with the
// same exception as one whose target is missing.
void DateControl::OnCreate() {
    conentRect = GetElement().FindChild("Content");
    engine::Element* parent = GetElement().Parent();
    targetRec = parent ? parent->FindChild("HighlightTarget") : nullptr;
    if (!conentRect || !targetRec)
        throw std::logic_error("DateControl on '" + GetElement().Name() +
                               "' needs a child \"Content\" and a sibling \"HighlightTarget\"");
}

// Before OnFirstShow has measured the parent, its height is still 0 and this does nothing. On a
// later enable it restores the highlight and writes this drum's value to the shared date again.
void DateControl::OnEnable() { RefreshItems(); }

void DateControl::OnFirstShow() {
    // Must come first: the item count and the item height below are taken from the copies it
    // makes.
    BuildItems();
    itemNum = static_cast<float>(textList.size());
    engine::Element& content = *conentRect;
    contentParentHeight = content.Parent()->LocalRect().height;
    const auto* layout = content.GetComponent<ui::LinearLayoutGroup>();
    conentSpacing = (layout ? layout->Spacing() : 0) * 0.5f;
    itemHeight =
        textList.empty() ? 0 : textList[0]->GetElement().LocalRect().height + conentSpacing;
    // The resting height of the content, to which WrapAround returns it after each step. With an
    // item height of 45, 12 items give (45 + 5) * 0.5 = 25, while an odd count such as 31 gives 0.
    conentLimit = textList.size() % 2 == 0 ? (itemHeight + 5) * 0.5f : 0;
    content.SetAnchoredPosition({content.Rect().anchoredPosition.x, conentLimit});
    StartRoutine(RefreshAfterLayout());
}

void DateControl::BuildItems() {
    engine::Element& content = *conentRect;
    engine::Element* templateItem = content.FindChild("Text");
    if (!templateItem || !templateItem->GetComponent<ui::Text>())
        throw std::logic_error("DateControl on '" + GetElement().Name() +
                               "': \"Content\" has no template text \"Text\"");
    const std::chrono::year_month_day today = Utils::Today(GetEngine().Services());
    const int year = static_cast<int>(today.year());
    int first = 1, count = 12;
    if (_itemtype == ItemType::_day) {
        // The year drum runs from `year` - 99 up to `year`, for example 1926 to 2025, in ascending
        // order like the other two.
        count = DaysInMonth(year, static_cast<int>(static_cast<unsigned>(today.month())));
    } else if (_itemtype == ItemType::_year) {
        count = 100;
        first = year - 99;
    }
    engine::ViewLoader& views = *AppServices::Current().views;
    for (int value = first; value < first + count; ++value) {
        engine::Element& item = views.Clone(*templateItem, content);
        const std::string text = std::to_string(value);
        item.SetName(text);
        auto* label = item.GetComponent<ui::Text>();
        label->SetText(text);
        textList.push_back(label);
    }
    // Only now, because each copy is made from it. It may remain among the children for a while,
    // which is why the two reordering methods skip elements with a pending destroy.
    templateItem->Destroy();
}

engine::Routine DateControl::RefreshAfterLayout() {
    co_await engine::Seconds(kLayoutSettleSeconds);
    RefreshItems();
}

void DateControl::RefreshItems() {
    engine::Element* target = targetRec.Get();
    // The height is the divisor for the relative distance below, so zero has to be turned away
    // here.
    if (!target || contentParentHeight == 0) return;
    const float targetY = ui::WorldPosition(*target).y;
    for (const engine::Weak<ui::Text>& entry : textList) {
        ui::Text* text = entry.Get();
        if (!text) continue;
        engine::Element& item = text->GetElement();
        const float d = std::abs(ui::WorldPosition(item).y - targetY);
        // Distance as a share of the parent's height, the input of both curves: 100 units in a
        // parent 400 high give 0.25.
        const float r = d / contentParentHeight;
        const float sc = curve_scale.Evaluate(r);
        const float co = curve_color.Evaluate(r);
        if (d < kHighlightDistance) {
            text->SetColor(itemColor_hig);
            // The conversion relies on BuildItems having given each label a plain decimal number;
            // other text in an item would make std::stoi throw.
            const std::int32_t value = std::stoi(text->GetText());
            if (_itemtype == ItemType::_year) _year = value;
            if (_itemtype == ItemType::_month) _month = value;
            if (_itemtype == ItemType::_day) _day = value;
        } else {
            // The curve gives the amount of fading, not the opacity: 0.25 leaves 0.75, an alpha of
            // 191. The clamp keeps the product within the range of a byte.
            const float opacity = std::clamp(1 - std::abs(co), 0.0f, 1.0f);
            text->SetColor({0, 0, 0, static_cast<std::uint8_t>(opacity * 255)});
        }
        // Height shrinks three times as fast as width, which makes items look tilted away: a curve
        // value of 0.2 gives 0.8 by 0.4.
        item.SetScale({1 - std::abs(sc), 1 - 3 * std::abs(sc)});
    }
}

void DateControl::OnBeginDrag(const ui::PointerEvent& event) {
    oldDragPos = {event.position.x, event.position.y, 0};
}

void DateControl::OnDrag(const ui::PointerEvent& event) {
    StepTo(event);
    WrapAround();
}

void DateControl::OnEndDrag(const ui::PointerEvent& event) {
    StepTo(event);
    WrapAround();
}

// ScreenToLocal serves only as a test here; an event whose position cannot be mapped is dropped.
// The refresh at the end runs even when no step was made.
void DateControl::StepTo(const ui::PointerEvent& event) {
    engine::Element* content = conentRect.Get();
    if (!content || !ui::ScreenToLocal(*content, event.position)) return;
    newDragPos = {event.position.x, event.position.y, 0};
    if (itemHeight > 0 && std::abs(newDragPos.y - oldDragPos.y) >= itemHeight) {
        const float step = newDragPos.y > oldDragPos.y ? itemHeight : -itemHeight;
        MoveContent(step);
        // Advances by one item rather than to the pointer, so the rest of the movement counts
        // later. With items of 45, a jump of 100 moves one item now and leaves 55, enough for
        // another step at the next event.
        oldDragPos.y += step;
    }
    RefreshItems();
}

void DateControl::Adjust(int direction) {
    if (!conentRect.Get() || itemHeight <= 0) return;
    // As a drag does: the highlight is read while the items stand where the move left them,
    // before the end item goes round to the other end (laid out again in the next frame).
    MoveContent(direction > 0 ? itemHeight : -itemHeight);
    RefreshItems();
    WrapAround();
}

// Reads the shared value of the part, so it is 0 until some drum of that part has highlighted an
// item. The final return is reached only by a value outside the enumerators.
std::optional<float> DateControl::AdjustedValue() const {
    switch (_itemtype) {
        case ItemType::_year:
            return static_cast<float>(_year);
        case ItemType::_month:
            return static_cast<float>(_month);
        case ItemType::_day:
            return static_cast<float>(_day);
    }
    return std::nullopt;
}

// Swaps a shift of the content for a change in item order. With a limit of 25 and items of 45, a
// step up leaves the content at 70; the top goes to the bottom and the content returns to 25, so
// the second test does not fire. At the limit itself nothing moves.
void DateControl::WrapAround() {
    if (ContentY() > conentLimit) {
        MoveTopToBottom();
        MoveContent(-itemHeight);
    }
    if (ContentY() < conentLimit) {
        MoveBottomToTop();
        MoveContent(itemHeight);
    }
}

void DateControl::MoveTopToBottom() {
    engine::Element& content = *conentRect;
    itemHeight_min = -itemHeight;
    // The children are copied first because SetAsLastSibling changes the order that Child(i)
    // reads; looping over the live list would skip items.
    std::vector<engine::Element*> items;
    for (std::size_t i = 0; i < content.ChildCount(); ++i) items.push_back(content.Child(i));
    for (engine::Element* item : items) {
        if (item->DestroyPending() || item->Rect().anchoredPosition.y <= itemHeight_min) continue;
        item->SetAsLastSibling();
        GetEngine().Log().Info("+");
    }
    GetEngine().Log().Info(std::to_string(itemHeight_min));
}

void DateControl::MoveBottomToTop() {
    engine::Element& content = *conentRect;
    // Recomputed on each call, as the day drum's extra is subtracted from it. With items of 45, 12
    // months give -540 and 31 days give -1395 - 95 = -1490; only items strictly below that go to
    // the front.
    itemHeight_max = itemNum * -itemHeight;
    if (_itemtype == ItemType::_day) itemHeight_max -= kDayDrumExtra;
    std::vector<engine::Element*> items;
    for (std::size_t i = 0; i < content.ChildCount(); ++i) items.push_back(content.Child(i));
    for (engine::Element* item : items) {
        if (item->DestroyPending() || item->Rect().anchoredPosition.y >= itemHeight_max) continue;
        item->SetAsFirstSibling();
        GetEngine().Log().Info("-");
    }
    GetEngine().Log().Info(std::to_string(itemHeight_max));
}

float DateControl::ContentY() const { return conentRect->Rect().anchoredPosition.y; }

void DateControl::MoveContent(float dy) {
    engine::Element& content = *conentRect;
    const engine::Vec2 p = content.Rect().anchoredPosition;
    content.SetAnchoredPosition({p.x, p.y + dy});
}

}  // namespace zephyl
