#pragma once

#include <string>
#include <string_view>

namespace zephyl::ui {

// What an input field accepts from typing and pasting; text set from code is not filtered.
enum class TextContentType {
    Standard,       // anything but line breaks
    IntegerNumber,  // digits, a minus sign first
    DecimalNumber,  // digits, one decimal point, a minus sign first
    Alphanumeric,   // ASCII letters and digits
};

// The part of `incoming` that may go between `before` and `after`: each character is taken or
// dropped in turn, against the text it would make, and taking stops once the field holds
// `limit` characters (code points; 0 is no limit), so a character is never split.
std::string AcceptedText(std::string_view incoming, std::string_view before, std::string_view after,
                         TextContentType type, int limit);

}  // namespace zephyl::ui
