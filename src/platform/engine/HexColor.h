#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Geometry.h"

namespace zephyl::engine {

// "#RRGGBBAA" in upper case.
std::string HexColor(Color color);
// "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case; nothing for
// anything else.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace zephyl::engine
