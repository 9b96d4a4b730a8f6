#include "platform/json/Json.h"

#include <limits>

namespace zephyl::json {

namespace {

// Thrown out of the parser's callback to stop it at the first value nested too deep.
struct TooDeep {};

}  // namespace

std::optional<Json> Parse(std::string_view text) {
    // Copying, comparing and writing a value recurse into it, so a text from outside could
    // otherwise nest deep enough to overflow the stack of whoever touches it next.
    const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        // The outermost array or object opens at depth 0.
        if (opens && depth >= kMaxNesting) throw TooDeep{};
        return true;
    };
    try {
        Json value = Json::parse(text, limitDepth, /*allow_exceptions=*/false);
        if (value.is_discarded()) {
            return std::nullopt;
        }
        return value;
    } catch (const TooDeep&) {
        return std::nullopt;
    }
}

std::string Serialize(const Json& value) {
    if (value.is_null()) {
        return {};
    }
    return value.dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

std::optional<int32_t> ReadInt32(const Json& value) {
    if (value.is_number_unsigned()) {
        return static_cast<int32_t>(static_cast<uint32_t>(value.get<uint64_t>()));
    }
    if (value.is_number_integer()) {
        return static_cast<int32_t>(static_cast<uint32_t>(value.get<int64_t>()));
    }
    return std::nullopt;
}

std::optional<int64_t> ReadInt64(const Json& value) {
    if (value.is_number_unsigned()) {
        const uint64_t unsignedValue = value.get<uint64_t>();
        if (unsignedValue > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<int64_t>(unsignedValue);
    }
    if (value.is_number_integer()) {
        return value.get<int64_t>();
    }
    return std::nullopt;
}

std::string TextOf(const Json& value) {
    if (value.is_string()) {
        return value.get_ref<const std::string&>();
    }
    return Serialize(value);
}

const Json* Member(const Json& object, std::string_view name) {
    if (!object.is_object()) {
        return nullptr;
    }
    auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

}  // namespace zephyl::json
