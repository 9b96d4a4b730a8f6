#include "platform/webview/WordBreaks.h"

#include <array>
#include <cctype>
#include <string>

#include "platform/render/TextLayout.h"
#include "platform/ui/Utf8.h"

namespace zephyl::webview {

namespace {

// A word longer than this (a web address, say) may break every kLongWordPiece characters, so
// that it wraps rather than running out of its line (pieces of a few characters keep the
// document's elements few); shorter ones wrap whole.
constexpr std::size_t kLongWord = 24;
constexpr std::size_t kLongWordPiece = 6;

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The line-start and line-end bans come first and outrank width: in "ab中，" the word "ab" ends
// before the wide 中, but "，" stays attached to 中.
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
    std::size_t pieceLength = 0;  // characters in `word`
    char32_t previous = 0;
    bool longWord = false;
    auto flush = [&] {
        if (!word.empty()) onWord(word.c_str());
        word.clear();
        pieceLength = 0;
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
                                pieceLength >= kLongWordPiece && !render::MayNotStartLine(c) &&
                                !render::MayNotEndLine(previous);
        if (previous != 0 && (MayBreakBetween(previous, c) || inLongWord)) flush();
        word += piece;
        ++pieceLength;
        previous = c;
    }
    flush();
}

namespace {

// Elements whose end a line may break after, and whose last word the mark may join.
constexpr std::array<std::string_view, 15> kInlineTags = {"a",    "b",      "big",  "code", "em",
                                                          "font", "i",      "mark", "s",    "small",
                                                          "span", "strong", "sub",  "sup",  "u"};

// The length of the end tag of an inline element at `pos` ("</b>", "</SPAN >"), or 0.
std::size_t InlineEndTagAt(std::string_view html, std::size_t pos) {
    if (html.compare(pos, 2, "</") != 0) return 0;
    std::size_t end = pos + 2;
    std::string name;
    while (end < html.size() && std::isalpha(static_cast<unsigned char>(html[end])))
        name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(html[end++]))));
    while (end < html.size() && html[end] == ' ') ++end;
    if (end >= html.size() || html[end] != '>') return 0;
    for (std::string_view tag : kInlineTags)
        if (tag == name) return end + 1 - pos;
    return 0;
}

// The length of the closing mark that follows the inline end tag `tag` bytes long at `pos`
// and is moved inside it, or 0.
std::size_t MovedMarkAfter(std::string_view html, std::size_t pos, std::size_t tag) {
    if (tag == 0 || pos + tag >= html.size()) return 0;
    const std::size_t mark = pos + tag;
    const std::size_t length = ui::CharacterLength(html, mark);
    const std::vector<char32_t> decoded = render::DecodeUtf8(html.substr(mark, length));
    return !decoded.empty() && render::MayNotStartLine(decoded.front()) ? length : 0;
}

}  // namespace

bool MovesPunctuationAcross(std::string_view html, std::size_t at) {
    if (at == 0 || at >= html.size()) return false;
    // A moved end tag and its mark hold one '<', where they start: only the last before `at`
    // may reach over it.
    const std::size_t pos = html.rfind('<', at - 1);
    if (pos == std::string_view::npos) return false;
    const std::size_t tag = InlineEndTagAt(html, pos);
    const std::size_t mark = MovedMarkAfter(html, pos, tag);
    return mark > 0 && at < pos + tag + mark;
}

std::string KeepClosingPunctuationInside(std::string_view html) {
    std::string out;
    out.reserve(html.size());
    std::size_t pos = 0;
    while (pos < html.size()) {
        const std::size_t tag = html[pos] == '<' ? InlineEndTagAt(html, pos) : 0;
        if (const std::size_t length = MovedMarkAfter(html, pos, tag)) {
            out.append(html.substr(pos + tag, length));
            out.append(html.substr(pos, tag));
            pos += tag + length;
            continue;
        }
        const std::size_t next = tag > 0 ? pos + tag : pos + 1;
        out.append(html.substr(pos, next - pos));
        pos = next;
    }
    return out;
}

}  // namespace zephyl::webview
