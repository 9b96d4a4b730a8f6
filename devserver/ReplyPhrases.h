#pragma once

#include <array>
#include <span>
#include <string_view>

namespace zephyl::devserver {

// What a message is about, as far as the phrase bank tells replies apart.
enum class Topic { Greeting, Missing, Tired, Daily, Upset, Question, Other };
inline constexpr std::size_t kTopicCount = 7;

// One reply style's phrases: two openings for each topic, three endings that are combined with
// them, an emoji answered to a message that carries one, and a lead for long messages.
struct StylePhrases {
    std::string_view style;
    std::array<std::array<std::string_view, 2>, kTopicCount> openings;
    std::array<std::string_view, 3> endings;
    std::string_view emoji;
    std::string_view longLead;
};

// The styles of the keyboard's buttons.
std::span<const StylePhrases> StylePhraseBank();
// The voice of a style the bank does not know.
const StylePhrases& NeutralPhrases();

}  // namespace zephyl::devserver
