#include "screens/profile/AgeListView.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/Utils.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"
#include "screens/ScreenRegistry.h"
#include "screens/profile/BirthdayWheelRules.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(AgeListView)

namespace {

engine::Element& ContentOf(engine::Element& item) {
    engine::Element* content = item.FindChild("content");
    if (!content) throw std::logic_error("a wheel item '" + item.Name() + "' has no \"content\"");
    return *content;
}

// Looks at "content" itself first, then at its direct children in order; the first text found is
// taken as the number, and finding none throws.
ui::Text& NumberOf(engine::Element& item) {
    engine::Element& content = ContentOf(item);
    if (auto* text = content.GetComponent<ui::Text>()) return *text;
    for (std::size_t i = 0; i < content.ChildCount(); ++i)
        if (auto* text = content.Child(i)->GetComponent<ui::Text>()) return *text;
    throw std::logic_error("a wheel item '" + item.Name() + "' shows no number");
}

// The whole text has to be a number that fits an int: "12" gives 12, while "12a", " 12" and an
// empty text give nothing.
std::optional<int> ParseNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Opacity for a content root: every graphic below it takes `opacity` as its alpha.
void SetOpacity(engine::Element& element, float opacity) {
    for (const auto& component : element.Components())
        if (auto* graphic = dynamic_cast<ui::Graphic*>(component.get())) {
            engine::Color color = graphic->GetColor();
            // The alpha is replaced, not multiplied, so repeated frames do not add up: an opacity
            // of 0.4 gives 102 each time, and 1 gives 255.
            color.a = static_cast<std::uint8_t>(std::lround(opacity * 255));
            graphic->SetColor(color);
        }
    for (std::size_t i = 0; i < element.ChildCount(); ++i) SetOpacity(*element.Child(i), opacity);
}

// Fades and shrinks the wheel's shown items by their distance from its centre, and makes the
// number of an item close to it `selected` (the last such item wins).
void FollowWheel(ui::RecyclingListView& wheel, int& selected) {
    // The distances read below are as of this call, so it has to come before the loop.
    wheel.RefreshItemDistances();
    for (std::size_t i = 0; i < wheel.ShownItemCount(); ++i) {
        const ui::RecyclingListView::ShownItem& shown = wheel.GetShownItem(i);
        engine::Element* item = shown.element.Get();
        // The reference is weak, so an item that no longer exists is skipped.
        if (!item) continue;
        const float scale = WheelItemScale(shown.distance);
        engine::Element& content = ContentOf(*item);
        SetOpacity(content, scale);
        content.SetScale({scale, scale});
        // With no item this close, or with a text that is not a number, `selected` keeps its
        // earlier value. At 70 units the scale is 0.9 and nothing is chosen; at 7 units it is 0.99
        // and the number is taken.
        if (IsSelectionScale(scale))
            if (std::optional<int> value = ParseNumber(NumberOf(*item).GetText()))
                selected = *value;
    }
}

// Fills a wheel with `count` items numbered by `numberAt`.
template <class NumberAt>
void StartWheel(ui::RecyclingListView& wheel, int count, NumberAt numberAt) {
    // The callback holds its own copy of `numberAt`, because it is called after StartWheel() has
    // been given its arguments and must not refer to them.
    wheel.Initialize(count, [numberAt](int index, engine::Element& item, bool /*initialised*/) {
        NumberOf(item).SetText(std::to_string(numberAt(index)));
    });
}

}  // namespace

void AgeListView::Describe(engine::PropertyIO& io) {
    io.Ref("year_list", year_list);
    io.Ref("month_list", month_list);
    io.Ref("day_list", day_list);
}

void AgeListView::StartFrom(int year, int month, int day) { start_ = Start{year, month, day}; }

void AgeListView::OnFirstShow() {
    // The one place the wheels read the wall clock.
    const std::chrono::year_month_day today = Utils::Today(GetEngine().Services());
    _now_year = static_cast<int>(today.year());
    _now_day = DaysInMonth(_now_year, static_cast<int>(static_cast<unsigned>(today.month())));
    StartWheel(*year_list, kYearItems, [year = _now_year](int i) { return YearAt(i, year); });
    StartWheel(*month_list, kMonthItems, MonthAt);
    StartWheel(*day_list, DayItems(_now_day), [days = _now_day](int i) { return DayAt(i, days); });
    if (!start_) return;
    // From index 3 on, where each wheel's run of values begins, the first item that shows the
    // value; the next frame makes it the wheel's.
    constexpr int kFirstOfRun = 3;
    const int yearIndex = YearIndexOf(start_->year, _now_year);
    if (yearIndex >= kFirstOfRun && yearIndex < kYearItems) year_list->CenterItem(yearIndex);
    const auto centreFirst = [](ui::RecyclingListView& wheel, int count, auto numberAt, int value) {
        for (int i = kFirstOfRun; i < count; ++i)
            if (numberAt(i) == value) return wheel.CenterItem(i);
    };
    centreFirst(*month_list, kMonthItems, MonthAt, start_->month);
    centreFirst(
        *day_list, DayItems(_now_day), [days = _now_day](int i) { return DayAt(i, days); },
        start_->day);
}

void AgeListView::OnLateFrame(float /*dt*/) {
    FollowWheel(*year_list, current_selecty_year);
    FollowWheel(*month_list, current_select_month);
    FollowWheel(*day_list, current_select_day);
}

}  // namespace zephyl
