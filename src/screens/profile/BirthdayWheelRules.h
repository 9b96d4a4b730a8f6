#pragma once

namespace zephyl {

// The numbers on the three birthday wheels and the rule that picks a wheel's value. Every wheel
// starts a few items before its "first" value so that the top of a wheel is never empty: index 3
// of each holds the current year, January and day 1.

inline constexpr int kYearItems = 150;
inline constexpr int kMonthItems = 36;
// The days of the current month, three times over.
int DayItems(int daysInMonth);

// The values a wheel reports until one of its items is centred.
inline constexpr int kDefaultYear = 2025;
inline constexpr int kDefaultMonth = 1;
inline constexpr int kDefaultDay = 1;

// Days of `month` (1 to 12) in `year` by the Gregorian calendar.
int DaysInMonth(int year, int month);

// From three years ahead at the top down to 146 years back.
int YearAt(int index, int nowYear);
// The index of `year`, which may lie outside the wheel.
int YearIndexOf(int year, int nowYear);
// 10, 11, 12, then 1 to 12 twice, then 1 to 9.
int MonthAt(int index);
// The last three days, then 1 to `daysInMonth` twice, then all but the last three.
int DayAt(int index, int daysInMonth);

// An item's opacity and scale at `distance` units from the wheel's centre: 1 in the middle,
// falling off linearly to 0.4 at 420 units and beyond.
float WheelItemScale(float distance);
// Whether an item drawn at `scale` is the wheel's selection: closer than 35 units to the centre.
bool IsSelectionScale(float scale);

}  // namespace zephyl
