/*
 * Cuts text into words and single white-space characters, reported in text order through two
 * callbacks. The word grows until white space, a permitted break or the end flushes it.
 */
#include "platform/webview/WordBreaks.h"

#include <string>

#include "platform/render/TextLayout.h"
#include "platform/ui/Utf8.h"

namespace zephyl::webview {

namespace {

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The line-start and line-end bans come first and outrank width: in "ab中，" the word "ab" ends
// before the wide 中, but "，" stays attached to 中.
bool MayBreakBetween(char32_t before, char32_t after) {
    if (render::MayNotStartLine(after) || render::MayNotEndLine(before)) return false;
    return render::IsWide(before) || render::IsWide(after);
}

}  // namespace

void SplitWords(std::string_view text, const std::function<void(const char*)>& onWord,
                const std::function<void(const char*)>& onSpace) {
    std::string word;
    char32_t previous = 0;
    // Skips empty words, so leading or repeated spaces report none. The pointer is valid only
    // during the callback.
    auto flush = [&] {
        if (!word.empty()) onWord(word.c_str());
        word.clear();
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = ui::CharacterLength(text, pos);
        const std::string_view piece = text.substr(pos, length);
        pos += length;
        const std::vector<char32_t> decoded = render::DecodeUtf8(piece);
        const char32_t c = decoded.empty() ? 0xFFFD : decoded.front();
        if (IsSpace(c)) {
            flush();
            onSpace(std::string(piece).c_str());
            // 0 means no neighbour, so the next word starts without a break test.
            previous = 0;
            continue;
        }
        if (previous != 0 && MayBreakBetween(previous, c)) flush();
        word += piece;
        previous = c;
    }
    flush();
}

}  // namespace zephyl::webview
