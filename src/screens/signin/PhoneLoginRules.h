#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zephyl {

// The rules of the phone number login screen, apart from the screen. Lengths are in characters.

// A code may be requested for a number of exactly 11 characters; nothing else is checked.
bool IsCompletePhoneNumber(std::string_view number);
// A sign-in is sent with a code of at least 4 characters.
bool IsCompleteCode(std::string_view code);

// The seconds a new code must wait after one was requested.
inline constexpr float kCodeRequestPause = 60;

// The count-down line for the time left: the seconds rounded up, in the accent colour
// ("重新获取 <color=#646AFE>60 S</color>" right after the request); empty once the time is up.
std::string CountDownLine(float secondsLeft);

// The texts of `boxes` digit boxes showing `code`: character i in box i, empty boxes after the
// code's end, characters beyond the last box not shown.
std::vector<std::string> DigitBoxTexts(std::string_view code, std::size_t boxes);

}  // namespace zephyl
