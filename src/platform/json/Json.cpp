#include "platform/json/Json.h"

namespace zephyl::json {

std::optional<Json> Parse(std::string_view text) {
    Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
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
