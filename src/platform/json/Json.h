#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/JsonFwd.h"

// Include this header from .cpp files only; headers that just name the type
// include "platform/json/JsonFwd.h".
namespace zephyl::json {

// How deep arrays and objects may nest in a parsed text; the app's own views and
// the server's answers stay far below it.
inline constexpr int kMaxNesting = 256;

// Returns nullopt for anything that is not exactly one JSON value (surrounding
// white space allowed), or that nests deeper than kMaxNesting; never throws.
std::optional<Json> Parse(std::string_view text);

// Compact text. A null top-level value (one that never received a member or a
// value) gives the empty text; nulls inside objects and arrays stay "null".
// Invalid UTF-8 in a string is written as U+FFFD rather than throwing.
std::string Serialize(const Json& value);

// Integers, signed or unsigned, cut to their low 32 bits as a two's complement
// value (4294967297 reads as 1); floats, strings, booleans and null give nullopt.
std::optional<int32_t> ReadInt32(const Json& value);

// Integers, signed or unsigned, that fit in 64 signed bits, as they are: times the server sends
// reach past 2038. Anything else, 18446744073709551615 included, gives nullopt.
std::optional<int64_t> ReadInt64(const Json& value);

// A string as it stands (no quotes), null as "", anything else as its compact
// JSON text.
std::string TextOf(const Json& value);

// nullptr when `object` is not an object or has no member `name`.
const Json* Member(const Json& object, std::string_view name);

}  // namespace zephyl::json
