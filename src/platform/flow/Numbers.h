#pragma once

#include <optional>
#include <string_view>

namespace zephyl::flow {

// A whole decimal number such as "-12.5" or "3" (no exponent, no blanks);
// nothing for anything else, infinities included.
std::optional<double> ParseDecimal(std::string_view text);
// A count such as "10": digits only.
std::optional<long> ParseCount(std::string_view text);

}  // namespace zephyl::flow
