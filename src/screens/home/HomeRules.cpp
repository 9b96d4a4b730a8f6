#include "screens/home/HomeRules.h"

#include <charconv>
#include <stdexcept>

#include "platform/json/Json.h"

namespace zephyl {

std::int32_t HeartbeatOf(float sliderValue) { return static_cast<std::int32_t>(sliderValue * 100); }

std::string HeartbeatText(std::int32_t value) { return "心动值" + std::to_string(value) + "%"; }

namespace {

template <class Number>
Number ParseWhole(std::string_view stored) {
    Number value{};
    const char* end = stored.data() + stored.size();
    const auto [stop, error] = std::from_chars(stored.data(), end, value);
    if (error != std::errc() || stop != end)
        throw std::runtime_error("home page: the stored heartbeat value is not a number");
    return value;
}

}  // namespace

std::int32_t StoredHeartbeat(std::string_view stored) { return ParseWhole<std::int32_t>(stored); }

float StoredSliderValue(std::string_view stored) { return ParseWhole<float>(stored) / 100; }

std::optional<std::int32_t> GenderOf(const std::optional<std::string>& userRecord) {
    if (!userRecord) return std::nullopt;
    const std::optional<json::Json> record = json::Parse(*userRecord);
    if (!record) throw std::runtime_error("home page: the stored user record is not JSON");
    const json::Json* myself = json::Member(*record, "myself");
    if (!myself) return std::nullopt;
    const json::Json* gender = json::Member(*myself, "gender");
    if (!gender) return std::nullopt;
    const std::optional<std::int32_t> value = json::ReadInt32(*gender);
    if (!value) throw std::runtime_error("home page: myself.gender is not an integer");
    return value;
}

bool NeedsProfile(const std::optional<std::string>& userRecord) {
    if (!userRecord) return true;
    const std::optional<std::int32_t> gender = GenderOf(userRecord);
    return !gender || *gender == 2;
}

GenderViews GenderViewsOf(std::optional<std::int32_t> gender) {
    return {.boy = gender == 1, .girl = gender == 0};
}

TryKeyboard TryKeyboardAction(bool enabled, bool selected, bool editor) {
    if ((enabled && selected) || editor) return TryKeyboard::OpenTrial;
    return enabled ? TryKeyboard::SelectKeyboard : TryKeyboard::EnableKeyboard;
}

}  // namespace zephyl
