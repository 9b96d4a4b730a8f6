#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "screens/profile/BirthdayWheelRules.h"

namespace zephyl {

namespace ui {
class RecyclingListView;
}

// The birthday wheels of the questionnaire: year, month and day, each a recycling list view whose
// item nearest the centre is that wheel's value. The wheels are filled when they first become
// active, from the current month; the day wheel always offers that month's days, whatever month
// is chosen, and no date is checked (31 February is sent as chosen).
//
// Every frame, after the lists have scrolled, items fade and shrink with their distance from the
// centre, and an item closer than 35 units makes its number the wheel's value. Until a wheel
// centres an item its value is 2025, January or the 1st. Values change only while the wheels are
// shown.
//
// An item of a wheel's template has a child "content", the part that fades and shrinks, with the
// number's text somewhere below it; its graphics are drawn opaque in the template.
class AgeListView final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "AgeListView";

    int current_selecty_year = kDefaultYear;
    int current_select_month = kDefaultMonth;
    int current_select_day = kDefaultDay;

    // The date the wheels centre when they are filled, where their items offer it (a year within
    // the year wheel, a day the current month has); given before they are first shown.
    void StartFrom(int year, int month, int day);

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnFirstShow() override;
    void OnLateFrame(float dt) override;

private:
    engine::Weak<ui::RecyclingListView> year_list;
    engine::Weak<ui::RecyclingListView> month_list;
    engine::Weak<ui::RecyclingListView> day_list;

    int _now_year = 0;
    int _now_day = 31;
    struct Start {
        int year, month, day;
    };
    std::optional<Start> start_;
};

}  // namespace zephyl
