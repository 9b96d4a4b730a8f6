#pragma once

#include <cstdint>
#include <string_view>

#include "platform/json/JsonFwd.h"

namespace zephyl {

// The common shape of server answers: an object with an integer `code` (0 is success) and an
// object `data`. Both readers throw where a listener must fail, with a message that never
// quotes the answer.

// The answer text as JSON; throws when it is not one JSON value.
json::Json ParseAnswer(std::string_view text);

// `code` as a 32-bit signed integer (a larger JSON integer is cut to its low 32 bits); throws
// when the answer has no `code` or it is not a JSON integer.
std::int32_t ReadCode(const json::Json& answer);

}  // namespace zephyl
