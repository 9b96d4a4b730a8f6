#include "platform/json/Json.h"

#include <limits>

namespace zephyl::json {

namespace {

// Whether arrays and objects in the text nest deeper than kMaxNesting, counting the brackets
// outside strings. A text that is no JSON may pass; the parser refuses it then.
bool NestsTooDeep(std::string_view text) {
    int open = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++open > kMaxNesting) return true;
        } else if (c == ']' || c == '}') {
            --open;
        }
    }
    return false;
}

}  // namespace

std::optional<Json> Parse(std::string_view text) {
    // Copying, comparing and writing a value recurse into it, so a text from outside could
    // otherwise nest deep enough to overflow the stack of whoever touches it next. Measured
    // before parsing: the parser's own callback would do it, but it makes an array of objects
    // cost the square of its length.
    if (NestsTooDeep(text)) return std::nullopt;
    Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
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
