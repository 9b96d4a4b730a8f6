/*
 * Turns wheel indices into years, months and days, and a distance into a scale, by stateless
 * arithmetic; the offsets in the formulas give each wheel its three lead-in items.
 */
#include "screens/profile/BirthdayWheelRules.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace zephyl {

namespace {

constexpr float kFadeDistance = 700;
constexpr float kSmallestScale = 0.4f;
constexpr float kSelectionScale = 0.95f;

}  // namespace

int DayItems(int daysInMonth) { return 3 * daysInMonth; }

int DaysInMonth(int year, int month) {
    const std::chrono::year_month_day_last last = std::chrono::year{year} /
                                                  std::chrono::month{static_cast<unsigned>(month)} /
                                                  std::chrono::last;
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int YearAt(int index, int nowYear) { return nowYear + 3 - index; }

int YearIndexOf(int year, int nowYear) { return nowYear + 3 - year; }

// Index 3 gives 12 % 12 + 1 = 1. Adding 9 instead of subtracting 3 keeps the remainder from going
// negative at indices 0 to 2.
int MonthAt(int index) { return (index + 9) % 12 + 1; }

int DayAt(int index, int daysInMonth) { return (index + daysInMonth - 3) % daysInMonth + 1; }

float WheelItemScale(float distance) {
    return std::clamp(1 - std::abs(distance) / kFadeDistance, kSmallestScale, 1.0f);
}

bool IsSelectionScale(float scale) { return scale > kSelectionScale; }

}  // namespace zephyl
