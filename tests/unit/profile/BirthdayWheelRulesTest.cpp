/*
 * Checks the arithmetic behind the birthday wheels: which number each index shows, how many items
 * there are, and how the distance from the centre sets an item's scale and decides the selection.
 * DayWheel reads a whole wheel out of the rules, and ExpectedDayWheel builds the same list without
 * them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "screens/profile/BirthdayWheelRules.h"

namespace zephyl {
namespace {

std::vector<int> DayWheel(int daysInMonth) {
    std::vector<int> days;
    for (int i = 0; i < DayItems(daysInMonth); ++i) days.push_back(DayAt(i, daysInMonth));
    return days;
}

// The last three days, the month twice, then all but its last three days.
std::vector<int> ExpectedDayWheel(int days) {
    // For 29 days: 27, 28, 29, then 1 to 29 twice, then 1 to 26. That is 3 + 58 + 26 = 87 items,
    // with the first 1 at index 3.
    std::vector<int> wheel = {days - 2, days - 1, days};
    for (int round = 0; round < 2; ++round)
        for (int day = 1; day <= days; ++day) wheel.push_back(day);
    for (int day = 1; day <= days - 3; ++day) wheel.push_back(day);
    return wheel;
}

TEST(BirthdayWheelRulesTest, TheDayWheelOffersTheDaysOfTheCurrentMonthThreeTimes) {
    // 2100 is divisible by 4 but has no leap day, as a full century needs to be divisible by 400;
    // 2000 is.
    const struct {
        int year, month, days;
    } months[] = {{2024, 2, 29}, {2023, 2, 28}, {2100, 2, 28}, {2000, 2, 29},
                  {2026, 8, 31}, {2026, 4, 30}, {2026, 12, 31}};
    for (const auto& m : months) {
        SCOPED_TRACE(std::to_string(m.year) + "-" + std::to_string(m.month));
        ASSERT_EQ(DaysInMonth(m.year, m.month), m.days);
        EXPECT_EQ(DayWheel(m.days), ExpectedDayWheel(m.days));
    }
    EXPECT_EQ(DayItems(29), 87);
    EXPECT_EQ(DayItems(31), 93);
}

TEST(BirthdayWheelRulesTest, MonthAndYearWheelsHoldJanuaryAndThisYearAtIndexThree) {
    std::vector<int> months;
    for (int i = 0; i < kMonthItems; ++i) months.push_back(MonthAt(i));
    EXPECT_EQ(months,
              (std::vector<int>{10, 11, 12, 1, 2, 3, 4,  5,  6,  7, 8, 9, 10, 11, 12, 1, 2, 3,
                                4,  5,  6,  7, 8, 9, 10, 11, 12, 1, 2, 3, 4,  5,  6,  7, 8, 9}));
    EXPECT_EQ(YearAt(0, 2026), 2029);
    EXPECT_EQ(YearAt(3, 2026), 2026);
    // Years fall as the index rises: 2029 - 149 = 1880, so the wheel has 150 items.
    EXPECT_EQ(YearAt(kYearItems - 1, 2026), 1880);
}

TEST(BirthdayWheelRulesTest, ItemsFadeAndShrinkWithDistanceDownToFourTenths) {
    EXPECT_FLOAT_EQ(WheelItemScale(0), 1);
    // The scale loses 1/700 per unit in either direction: 1 - 140/700 = 0.8. At 420 units it
    // reaches 0.4 and stays there.
    EXPECT_FLOAT_EQ(WheelItemScale(-140), 0.8f);
    EXPECT_FLOAT_EQ(WheelItemScale(350), 0.5f);
    EXPECT_FLOAT_EQ(WheelItemScale(420), 0.4f);
    EXPECT_FLOAT_EQ(WheelItemScale(-2000), 0.4f);
}

TEST(BirthdayWheelRulesTest, AnItemLessThanThirtyFiveUnitsFromTheCentreIsTheSelection) {
    const struct {
        float distance;
        bool selected;
    } cases[] = {{0, true},   {34, true},   {-34, true}, {34.9f, true},
                 {35, false}, {-35, false}, {120, false}};
    // The selection is judged from the scale alone. At 35 units that is 1 - 35/700 = 0.95, which
    // no longer counts.
    for (const auto& c : cases)
        EXPECT_EQ(IsSelectionScale(WheelItemScale(c.distance)), c.selected) << c.distance;
}

}  // namespace
}  // namespace zephyl
