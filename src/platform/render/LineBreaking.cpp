#include "platform/render/LineBreaking.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/render/FontLibrary.h"

namespace zephyl::render {

bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool MayNotStartLine(char32_t c) {
    return std::u32string_view(U"，。、；：？！）」』】》〉”’…%,.;:?!)").find(c) !=
           std::u32string_view::npos;
}

bool MayNotEndLine(char32_t c) {
    return std::u32string_view(U"（「『【《〈“‘(").find(c) != std::u32string_view::npos;
}

namespace {

// The code point that starts at `pos` and its length in bytes; a malformed byte is a U+FFFD of
// its own.
char32_t DecodeAt(std::string_view text, std::size_t pos, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const int expected = lead < 0x80         ? 1
                         : (lead >> 5) == 6  ? 2
                         : (lead >> 4) == 14 ? 3
                         : (lead >> 3) == 30 ? 4
                                             : 0;
    char32_t c = expected == 1   ? lead
                 : expected == 2 ? lead & 0x1F
                 : expected == 3 ? lead & 0x0F
                                 : lead & 0x07;
    bool valid = expected > 0 && pos + expected <= text.size();
    for (int k = 1; valid && k < expected; ++k) {
        const auto next = static_cast<unsigned char>(text[pos + k]);
        valid = (next & 0xC0) == 0x80;
        c = (c << 6) | (next & 0x3F);
    }
    length = valid ? static_cast<std::size_t>(expected) : 1;
    return valid ? c : 0xFFFD;
}

std::size_t TotalSize(const std::vector<ui::TextRun>& runs) {
    std::size_t size = 0;
    for (const ui::TextRun& run : runs) size += run.text.size();
    return size;
}

// Long texts are compared a block at a time, as fast as the library compares memory, then in
// smaller blocks inside the first block that differs.
constexpr std::size_t kBlocks[] = {4096, 256, 16};

std::size_t CommonPrefix(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t at = 0;
    for (const std::size_t block : kBlocks)
        while (at + block <= n && std::memcmp(a.data() + at, b.data() + at, block) == 0)
            at += block;
    while (at < n && a[at] == b[at]) ++at;
    return at;
}

std::size_t CommonSuffix(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t at = 0;
    for (const std::size_t block : kBlocks)
        while (at + block <= n && std::memcmp(a.data() + a.size() - at - block,
                                              b.data() + b.size() - at - block, block) == 0)
            at += block;
    while (at < n && a[a.size() - 1 - at] == b[b.size() - 1 - at]) ++at;
    return at;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length)
        out.push_back(DecodeAt(text, pos, length));
    return out;
}

// The line being filled and where it may be broken.
constexpr char32_t kWordJoiner = U'\u2060';

class LineBreaker::Pass {
public:
    Pass(LineBreaker& breaker, Position from, std::vector<Line>& lines)
        : breaker_(breaker), lines_(lines) {
        current_.start = from.index;
        current_.startByte = from.byte;
    }

    // Adds the character at `at`, `length` bytes long; answers the line it began, when it began
    // one (the line before it is then finished).
    const Line* Add(char32_t c, engine::Color color, Position at, std::size_t length) {
        if (c == '\n') {
            lines_.push_back(std::move(current_));
            current_ = Line{{}, 0, at.index + 1, at.byte + length};
            bytes_.clear();
            breakAt_ = 0;
            return &current_;
        }
        std::vector<PlacedGlyph>* glyphs = &current_.glyphs;
        // A word joiner holds the glyphs either side of it together: the spacing between them
        // goes after the second.
        if (c == kWordJoiner && !glyphs->empty()) {
            glyphs->back().advance -= lastSpacing_;
            current_.width -= lastSpacing_;
            carriedSpacing_ = lastSpacing_;
            lastSpacing_ = 0;
            return nullptr;
        }
        std::optional<float> advance = breaker_.fonts_.Advance(breaker_.fontSize_, c);
        if (!advance) return nullptr;
        lastSpacing_ = breaker_.letterSpacing_ + carriedSpacing_;
        carriedSpacing_ = 0;
        *advance += lastSpacing_;
        const std::size_t count = glyphs->size();
        const bool afterOpening = count > 0 && MayNotEndLine(glyphs->back().codePoint);
        if (IsWide(c) && !MayNotStartLine(c) && !afterOpening) breakAt_ = count;
        // A closing mark takes the wide character before it to the next line.
        if (MayNotStartLine(c) && breakAt_ == count)
            breakAt_ = count > 1 && IsWide((*glyphs)[count - 1].codePoint) ? count - 1 : 0;
        const bool wraps = current_.width + *advance > breaker_.width_ && count > 0 && c != ' ';
        if (wraps) {
            Wrap(breakAt_ > 0 ? breakAt_ : count, at);
            glyphs = &current_.glyphs;
        }
        const bool carried = wraps && !glyphs->empty();
        glyphs->push_back({c, color, current_.width, *advance,
                           static_cast<std::uint32_t>(at.index - current_.start)});
        bytes_.push_back(at.byte);
        current_.width += *advance;
        if ((c == ' ' || IsWide(c)) && !MayNotEndLine(c)) breakAt_ = glyphs->size();
        if (carried && current_.width > breaker_.width_) current_.freshStart = false;
        return wraps ? &current_ : nullptr;
    }

    void Finish() { lines_.push_back(std::move(current_)); }

private:
    // Ends the line before glyph `from`, the glyphs from there on moving to the next line, which
    // starts with them (or with the character at `at` when none move).
    void Wrap(std::size_t from, Position at) {
        std::vector<PlacedGlyph>& glyphs = current_.glyphs;
        Line next;
        next.start = from < glyphs.size() ? current_.start + glyphs[from].index : at.index;
        next.startByte = from < glyphs.size() ? bytes_[from] : at.byte;
        for (std::size_t i = from; i < glyphs.size(); ++i) {
            PlacedGlyph moved = glyphs[i];
            moved.x = next.width;
            moved.index = static_cast<std::uint32_t>(current_.start + moved.index - next.start);
            next.width += moved.advance;
            next.glyphs.push_back(moved);
        }
        bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(from));
        glyphs.resize(from);
        while (!glyphs.empty() && glyphs.back().codePoint == ' ') glyphs.pop_back();
        current_.width = glyphs.empty() ? 0 : glyphs.back().x + glyphs.back().advance;
        lines_.push_back(std::move(current_));
        current_ = std::move(next);
        breakAt_ = 0;
    }

    LineBreaker& breaker_;
    std::vector<Line>& lines_;
    Line current_;
    std::vector<std::size_t> bytes_;  // where each glyph of the current line starts
    // Where the current line may be broken: the first glyph that would move to the next line.
    std::size_t breakAt_ = 0;
    // The letter spacing after the last glyph, and what a word joiner carried from it to the next.
    float lastSpacing_ = 0;
    float carriedSpacing_ = 0;
};

template <typename Stop>
LineBreaker::Position LineBreaker::BreakFrom(const std::vector<ui::TextRun>& runs, Position from,
                                             std::vector<Line>& lines, Stop&& stop) {
    Pass pass(*this, from, lines);
    Position at = from;
    std::size_t runStart = 0;
    for (const ui::TextRun& run : runs) {
        const std::size_t runEnd = runStart + run.text.size();
        for (std::size_t pos = runEnd > at.byte ? at.byte - runStart : run.text.size(), length = 0;
             pos < run.text.size(); pos += length) {
            const char32_t c = DecodeAt(run.text, pos, length);
            const Line* began = pass.Add(c, run.color, at, length);
            ++at.index;
            at.byte += length;
            if (began && stop(*began)) {
                broken_ = at.index - from.index;
                return {began->start, began->startByte};
            }
        }
        runStart = runEnd;
    }
    pass.Finish();
    broken_ = at.index - from.index;
    return at;
}

BrokenText LineBreaker::Break(const std::vector<ui::TextRun>& runs) {
    BrokenText text;
    text.characters = BreakFrom(runs, {0, 0}, text.lines, [](const Line&) { return false; }).index;
    return text;
}

void LineBreaker::Rebreak(BrokenText& text, std::vector<ui::TextRun>& runs,
                          const std::vector<ui::TextRun>& edited) {
    const std::size_t oldSize = TotalSize(runs);
    const std::size_t newSize = TotalSize(edited);
    std::size_t prefix = 0, suffix = 0;
    for (std::size_t i = 0; i < edited.size(); ++i) {
        const std::size_t same = CommonPrefix(runs[i].text, edited[i].text);
        prefix += same;
        if (same != edited[i].text.size() || same != runs[i].text.size()) break;
    }
    for (std::size_t i = edited.size(); i-- > 0;) {
        const std::size_t same = CommonSuffix(runs[i].text, edited[i].text);
        suffix += same;
        if (same != edited[i].text.size() || same != runs[i].text.size()) break;
    }
    suffix = std::min(suffix, std::min(oldSize, newSize) - prefix);

    std::vector<Line>& lines = text.lines;
    auto startsAfter = [](std::size_t byte, const Line& line) { return byte < line.startByte; };
    // A character that starts up to three bytes runs the first change may read differently,
    // and the line holding it may take a character back from the line runs: breaking again
    // starts at that line's start.
    const std::size_t probe = prefix >= 3 ? prefix - 3 : 0;
    const auto holding = static_cast<std::size_t>(
        std::upper_bound(lines.begin(), lines.end(), probe, startsAfter) - lines.begin() - 1);
    std::size_t restart = holding > 0 ? holding - 1 : 0;
    while (!lines[restart].freshStart) --restart;  // the first line's start always is

    // From here on the new text's bytes are the old ones moved by the edit.
    const std::size_t unchanged = newSize - suffix;
    std::size_t kept = lines.size();  // the first old line that holds, none yet
    std::size_t search = restart;
    std::vector<Line> fresh;
    const Position end = BreakFrom(
        edited, {lines[restart].start, lines[restart].startByte}, fresh, [&](const Line& began) {
            if (began.startByte < unchanged || !began.freshStart) return false;
            const std::size_t oldByte = began.startByte + oldSize - newSize;
            auto startsBefore = [](const Line& line, std::size_t byte) {
                return line.startByte < byte;
            };
            search = static_cast<std::size_t>(
                std::lower_bound(lines.begin() + static_cast<std::ptrdiff_t>(search), lines.end(),
                                 oldByte, startsBefore) -
                lines.begin());
            if (search == lines.size() || lines[search].startByte != oldByte ||
                !lines[search].freshStart)
                return false;
            kept = search;
            return true;
        });

    if (kept < lines.size()) {
        // Sizes are unsigned: adding the new and taking the old moves either way.
        const std::size_t oldStart = lines[kept].start;
        for (std::size_t l = kept; l < lines.size(); ++l) {
            lines[l].start = lines[l].start + end.index - oldStart;
            lines[l].startByte = lines[l].startByte + newSize - oldSize;
        }
        text.characters = text.characters + end.index - oldStart;
    } else {
        text.characters = end.index;
    }
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(restart),
                lines.begin() + static_cast<std::ptrdiff_t>(kept));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(restart),
                 std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));

    // Each run keeps its bytes before the edit and after it, and takes the edited ones between.
    for (std::size_t i = 0, start = 0; i < runs.size(); ++i) {
        std::string& kept = runs[i].text;
        const std::string& now = edited[i].text;
        const std::size_t end = start + kept.size();
        const std::size_t head = std::clamp(prefix, start, end) - start;
        const std::size_t tail = end - std::clamp(oldSize - suffix, start, end);
        kept.replace(head, kept.size() - head - tail, now, head, now.size() - head - tail);
        start = end;
    }
}

}  // namespace zephyl::render
