/*
 * Reads the numbers and colours of flows strictly: the whole text must fit, or the answer is
 * nothing.
 */
#include "platform/flow/Numbers.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/engine/HexColor.h"

namespace zephyl::flow {

std::optional<double> ParseDecimal(std::string_view text) {
    // Keeps out "inf" and "nan", which from_chars would accept.
    if (text.empty() || text.find_first_not_of("+-.0123456789") != std::string_view::npos)
        return std::nullopt;
    // from_chars takes a leading '-' but no '+'.
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // "1.2.3" stops at the second dot, so `end` falls short of the text and it is refused.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long> ParseCount(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A count too large for a long sets `error` and gives nothing.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<engine::Color> ParseFlowColor(std::string_view text) {
    // Both spellings reach ParseHexColor with the '#': "FF0000" and "#FF0000" become "#FF0000".
    if (text.starts_with('#')) text.remove_prefix(1);
    std::string hex(1, '#');
    hex += text;
    return engine::ParseHexColor(hex);
}

}  // namespace zephyl::flow
