#include "platform/webview/WordBreaks.h"

#include <string>

#include "platform/render/TextLayout.h"
#include "platform/ui/Utf8.h"

namespace zephyl::webview {

namespace {

// A word longer than this (a web address, say) may break at any character, so that it wraps
// rather than running out of its line; shorter ones wrap whole.
constexpr std::size_t kLongWord = 24;

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool MayBreakBetween(char32_t before, char32_t after) {
    if (render::MayNotStartLine(after) || render::MayNotEndLine(before)) return false;
    return render::IsWide(before) || render::IsWide(after);
}

// The characters from `pos` to the next white space or wide (Chinese) character, counting no
// further than `limit`.
std::size_t NarrowRunLength(std::string_view text, std::size_t pos, std::size_t limit) {
    std::size_t count = 0;
    while (pos < text.size() && count <= limit) {
        const std::size_t length = ui::CharacterLength(text, pos);
        const std::vector<char32_t> decoded = render::DecodeUtf8(text.substr(pos, length));
        if (!decoded.empty() && (IsSpace(decoded.front()) || render::IsWide(decoded.front())))
            break;
        pos += length;
        ++count;
    }
    return count;
}

}  // namespace

void SplitWords(std::string_view text, const std::function<void(const char*)>& onWord,
                const std::function<void(const char*)>& onSpace) {
    std::string word;
    char32_t previous = 0;
    bool longWord = false;
    auto flush = [&] {
        if (!word.empty()) onWord(word.c_str());
        word.clear();
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = ui::CharacterLength(text, pos);
        const std::string_view piece = text.substr(pos, length);
        const std::vector<char32_t> decoded = render::DecodeUtf8(piece);
        const char32_t c = decoded.empty() ? 0xFFFD : decoded.front();
        const bool narrow = !render::IsWide(c);
        if (narrow && (previous == 0 || render::IsWide(previous)))
            longWord = NarrowRunLength(text, pos, kLongWord) > kLongWord;
        pos += length;
        if (IsSpace(c)) {
            flush();
            onSpace(std::string(piece).c_str());
            previous = 0;
            continue;
        }
        const bool inLongWord = longWord && narrow && !render::IsWide(previous) &&
                                !render::MayNotStartLine(c) && !render::MayNotEndLine(previous);
        if (previous != 0 && (MayBreakBetween(previous, c) || inLongWord)) flush();
        word += piece;
        previous = c;
    }
    flush();
}

}  // namespace zephyl::webview
