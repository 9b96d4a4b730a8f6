#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Geometry.h"

namespace zephyl::flow {

// A whole decimal number such as "-12.5" or "3" (no exponent, no blanks);
// nothing for anything else, infinities included.
std::optional<double> ParseDecimal(std::string_view text);
// A count such as "10": digits only.
std::optional<long> ParseCount(std::string_view text);
// A colour as flows write it: "RRGGBB" (opaque) or "RRGGBBAA" in hex digits of either case, a '#'
// before them allowed once quoted; nothing for anything else.
std::optional<engine::Color> ParseFlowColor(std::string_view text);

}  // namespace zephyl::flow
