#include "screens/home/HomeRules.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "screens/common/UserGender.h"

namespace zephyl {

std::int32_t HeartbeatOf(float sliderValue) {
    // A stored value comes back as the float nearest value / 100, which for 53 is 0.52999997: a
    // bare truncation would give 52, and that lower value would be stored and sent. A millionth
    // of the range, far below a float's error at 100 and far below any pixel of a drag, is
    // forgiven before truncating; 0.555 still gives 55.
    constexpr double kFloatError = 1e-4;
    return static_cast<std::int32_t>(
        std::floor(static_cast<double>(sliderValue) * 100 + kFloatError));
}

std::string HeartbeatText(std::int32_t value) { return "心动值" + std::to_string(value) + "%"; }

namespace {

template <class Number>
Number ParseWhole(std::string_view stored) {
    Number value{};
    const char* end = stored.data() + stored.size();
    const auto [stop, error] = std::from_chars(stored.data(), end, value);
    // Parsing must use up the whole text: "45%" yields 45 but stops before the end, so it throws
    // like an empty text does.
    if (error != std::errc() || stop != end)
        throw std::runtime_error("home page: the stored heartbeat value is not a number");
    return value;
}

}  // namespace

std::int32_t StoredHeartbeat(std::string_view stored) { return ParseWhole<std::int32_t>(stored); }

float StoredSliderValue(std::string_view stored) { return ParseWhole<float>(stored) / 100; }

bool NeedsProfile(const std::optional<std::string>& userRecord) {
    if (!userRecord) return true;
    const std::optional<std::int32_t> gender = GenderOf(userRecord);
    return !gender || *gender == 2;
}

TryKeyboard TryKeyboardAction(bool enabled, bool selected, bool editor) {
    // In the editor the trial opens whatever the host answered.
    if ((enabled && selected) || editor) return TryKeyboard::OpenTrial;
    return enabled ? TryKeyboard::SelectKeyboard : TryKeyboard::EnableKeyboard;
}

}  // namespace zephyl
