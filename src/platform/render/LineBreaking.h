#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/ui/RichText.h"

namespace zephyl::render {

class FontLibrary;

// Where lines may break. CJK ideographs, kana, Hangul, full-width forms and CJK
// punctuation may be broken before and after; so may emoji.
bool IsWide(char32_t c);
// Closing punctuation stays with the text before it and opening punctuation with
// the text after it, as Chinese typesetting wants: no line starts with "，" or
// ends with "《".
bool MayNotStartLine(char32_t c);
bool MayNotEndLine(char32_t c);

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

struct PlacedGlyph {
    char32_t codePoint;
    engine::Color color;
    float x;  // pen position from the line's start
    float advance;
    // The character's place in the runs' text, counted from the line's first character, so that
    // the lines after an edit move along by changing their starts alone.
    std::uint32_t index;
    friend bool operator==(const PlacedGlyph&, const PlacedGlyph&) = default;
};

struct Line {
    std::vector<PlacedGlyph> glyphs;
    float width = 0;
    // The line's first character (which may have no glyph) in the runs' text: its number, and
    // its first byte counted over all the runs.
    std::size_t start = 0;
    std::size_t startByte = 0;
    // A wrap moves the glyphs after the last break to the next line and adds the character that
    // wrapped without measuring the line again. When they do not fit together the line is wider
    // than the width, and breaking from its start would not make it again.
    bool freshStart = true;
    friend bool operator==(const Line&, const Line&) = default;
};

struct BrokenText {
    std::vector<Line> lines;
    std::size_t characters = 0;  // code points in all the runs
    friend bool operator==(const BrokenText&, const BrokenText&) = default;
};

// Greedy line breaking at a width (between any two Chinese characters, at spaces in other
// scripts, and at '\n'), with lines measured at the text's font size.
//
// A line's start is a fresh start of the breaker (but see Line::freshStart): what it makes of the
// text from there on does not depend on what came before. So an edited text is broken again only
// from the line before the edit (whose start the edit cannot move) until a new line starts where
// an old one started, moved by the edit; from there the old lines hold.
class LineBreaker {
public:
    // `letterSpacing` is added to every glyph's advance, that of one before a word joiner
    // (U+2060) carried over to the glyph after it.
    LineBreaker(FontLibrary& fonts, int fontSize, float width, float letterSpacing = 0)
        : fonts_(fonts), fontSize_(fontSize), width_(width), letterSpacing_(letterSpacing) {}

    BrokenText Break(const std::vector<ui::TextRun>& runs);
    // `text`, the lines of `runs` at this breaker's size and width, made the lines of `edited`,
    // which has as many runs in the same colours; and `runs` made `edited`, copying only the
    // bytes that changed.
    void Rebreak(BrokenText& text, std::vector<ui::TextRun>& runs,
                 const std::vector<ui::TextRun>& edited);

    // How many characters the last Break or Rebreak went through.
    std::size_t CharactersBroken() const { return broken_; }

private:
    struct Position {
        std::size_t index;  // characters
        std::size_t byte;   // over all the runs
    };
    class Pass;
    // Breaks `runs` from `from`, a line's fresh start, appending to `lines`. At each new line's
    // start `stop` may end the pass there, that line left out; answers where the pass ended.
    template <typename Stop>
    Position BreakFrom(const std::vector<ui::TextRun>& runs, Position from,
                       std::vector<Line>& lines, Stop&& stop);

    FontLibrary& fonts_;
    int fontSize_;
    float width_;
    float letterSpacing_;
    std::size_t broken_ = 0;
};

}  // namespace zephyl::render
