#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/TextShaper.h"

namespace zephyl::render {

class FontLibrary;
class GlyphAtlas;

// Lays texts out for drawing: lines broken at the rect's width (between any
// two Chinese characters, at spaces in other scripts, and at '\n'), aligned
// in the rect, one quad per glyph into the glyph atlas. Lines are measured at
// the text's own font size, so a text breaks alike on every screen; its glyphs
// are rasterised at the pixel size they cover on the screen, so they are drawn
// pixel for pixel, sharp at any window size.
class TextLayout final : public ui::TextShaper {
public:
    TextLayout(FontLibrary& fonts, GlyphAtlas& atlas) : fonts_(fonts), atlas_(atlas) {}

    void Shape(const Request& request, ui::VertexBuffer& out) override;
    std::vector<CaretStop> CaretStops(const Request& request) override;

    // Screen pixels per unit of the text's space (the canvas's scale factor); 1 by default.
    void SetPixelScale(float scale) { pixelScale_ = scale > 0 ? scale : 1; }
    float PixelScale() const { return pixelScale_; }

    struct PlacedGlyph {
        char32_t codePoint;
        engine::Color color;
        float x;  // pen position from the line's start
        float advance;
        std::size_t index;  // the character's place in the runs' text, counting from 0
    };
    struct Line {
        std::vector<PlacedGlyph> glyphs;
        float width = 0;
    };
    // The lines a text breaks into for a width; public for tests. With the request's ellipsis,
    // only the lines that fit the rect's height (one at least), the last ending in "…" when any
    // were left out or it is too wide.
    std::vector<Line> BreakLines(const Request& request);

private:
    void EndInEllipsis(const Request& request, std::vector<Line>& lines);

    // Where the lines of a laid-out text go in the request's rect.
    struct Placement {
        float top;       // of the first line
        float lineSkip;  // from one line's top to the next
        std::vector<float> lefts;
    };
    Placement Place(const Request& request, const std::vector<Line>& lines);

    FontLibrary& fonts_;
    GlyphAtlas& atlas_;
    float pixelScale_ = 1;
};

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

}  // namespace zephyl::render
