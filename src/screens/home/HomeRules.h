#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zephyl {

// The home page's rules, apart from its view.

// The heartbeat value of a slider position from 0 to 1: times 100, truncated toward zero, where
// the float of a stored value's position gives that value back.
std::int32_t HeartbeatOf(float sliderValue);
// "心动值" + the value + "%", with no blank between them.
std::string HeartbeatText(std::int32_t value);
// The text shown while no value is stored; it has a blank, unlike HeartbeatText(0).
inline constexpr std::string_view kNoHeartbeatText = "心动值 0%";
// A stored heartbeat value: its integer for the text and its slider position. A stored text that
// is not a number throws, so the first show fails there rather than showing a made-up value.
std::int32_t StoredHeartbeat(std::string_view stored);
float StoredSliderValue(std::string_view stored);

// Whether the questionnaire must ask for the profile: no record, no `myself`, or gender 2.
bool NeedsProfile(const std::optional<std::string>& userRecord);

// What the try-keyboard button does with the host's two answers.
enum class TryKeyboard { OpenTrial, SelectKeyboard, EnableKeyboard };
TryKeyboard TryKeyboardAction(bool enabled, bool selected, bool editor);

}  // namespace zephyl
