#include "ReplyGenerator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include "ReplyPhrases.h"

namespace zephyl::devserver {
namespace {

// Up to this many characters a message is short and gets two replies.
constexpr std::size_t kShortMessage = 3;
// Beyond this many characters a message is long and the first reply says it was read.
constexpr std::size_t kLongMessage = 30;

// The code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80         ? 1
                                   : lead >> 5 == 0x6  ? 2
                                   : lead >> 4 == 0xE  ? 3
                                   : lead >> 3 == 0x1E ? 4
                                                       : 1;
        if (i + length > text.size() || length == 1) {
            points.push_back(lead);
            ++i;
            continue;
        }
        char32_t point = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

bool IsEmoji(char32_t point) { return point >= 0x1F000 || (point >= 0x2600 && point <= 0x27BF); }

bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [text](std::string_view w) {
        return text.find(w) != std::string_view::npos;
    });
}

bool EndsWithAny(std::string_view text, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [text](std::string_view w) { return text.ends_with(w); });
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The first topic whose words the message holds, in the order that matters most for a reply: a
// complaint outweighs a greeting, a greeting outweighs the question mark of "在吗？".
Topic TopicOf(std::string_view message) {
    const std::string text = Lowercase(message);
    if (ContainsAny(text, {"生气", "哼", "讨厌", "烦", "难过", "伤心", "不理"}))
        return Topic::Upset;
    if (ContainsAny(text, {"想你", "想我", "思念", "好想"})) return Topic::Missing;
    if (ContainsAny(text, {"累", "困", "加班", "忙", "辛苦"})) return Topic::Tired;
    if (ContainsAny(text, {"吃", "饭", "饿", "睡", "喝"})) return Topic::Daily;
    if (ContainsAny(text, {"早", "你好", "在吗", "嗨", "哈喽", "hello", "hi"}))
        return Topic::Greeting;
    if (ContainsAny(text, {"?", "？", "什么", "怎么", "为什么", "哪"}) ||
        EndsWithAny(text, {"吗", "呢", "么"}))
        return Topic::Question;
    return Topic::Other;
}

// FNV-1a: stable across runs and machines, unlike std::hash.
std::uint32_t Fingerprint(std::string_view style, std::string_view message) {
    std::uint32_t hash = 2166136261u;
    auto mix = [&hash](std::string_view text) {
        for (char c : text) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
    };
    mix(style);
    mix(std::string_view("\0", 1));
    mix(message);
    return hash;
}

const StylePhrases& PhrasesOf(std::string_view style) {
    const std::span<const StylePhrases> bank = StylePhraseBank();
    const auto found = std::find_if(bank.begin(), bank.end(),
                                    [style](const StylePhrases& p) { return p.style == style; });
    return found == bank.end() ? NeutralPhrases() : *found;
}

std::vector<std::string_view> ListStyles() {
    std::vector<std::string_view> styles;
    for (const StylePhrases& phrases : StylePhraseBank()) styles.push_back(phrases.style);
    return styles;
}

}  // namespace

std::vector<std::string> ComposeReplies(std::string_view style, std::string_view message) {
    const StylePhrases& phrases = PhrasesOf(style);
    const std::vector<char32_t> points = CodePoints(message);
    const auto& openings = phrases.openings[static_cast<std::size_t>(TopicOf(message))];
    const bool withEmoji = std::any_of(points.begin(), points.end(), IsEmoji);
    const std::size_t count = points.size() <= kShortMessage ? 2 : 3;

    // Each reply is one of the six pairs of an opening and an ending; consecutive pair numbers
    // never repeat a pair, so the replies all differ.
    const std::size_t pairs = openings.size() * phrases.endings.size();
    const std::uint32_t start = Fingerprint(style, message);
    std::vector<std::string> replies;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t pair = (start + k) % pairs;
        std::string reply;
        if (k == 0 && points.size() > kLongMessage) reply += phrases.longLead;
        reply += openings[pair / phrases.endings.size()];
        reply += phrases.endings[pair % phrases.endings.size()];
        if (withEmoji) reply += phrases.emoji;
        replies.push_back(std::move(reply));
    }
    return replies;
}

std::span<const std::string_view> KnownStyles() {
    static const std::vector<std::string_view> styles = ListStyles();
    return styles;
}

}  // namespace zephyl::devserver
