#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/LineBreaking.h"
#include "platform/ui/TextShaper.h"

namespace zephyl::render {

class FontLibrary;
class GlyphAtlas;

// Lays texts out for drawing: lines broken at the rect's width (see LineBreaker), aligned in the
// rect, one quad per glyph into the glyph atlas. Lines are measured at the text's own font size,
// so a text breaks alike on every screen; its glyphs are rasterised at the pixel size they cover
// on the screen, so they are drawn pixel for pixel, sharp at any window size.
//
// A request with a memo keeps its lines there: measuring the same text again costs a comparison,
// and an edited text is broken again only around the edit. Lines outside the request's visible
// part get no quads, so a long text costs what shows of it.
class TextLayout final : public ui::TextShaper {
public:
    TextLayout(FontLibrary& fonts, GlyphAtlas& atlas);

    Coverage Shape(const Request& request, ui::VertexBuffer& out) override;
    std::vector<CaretStop> CaretStops(const Request& request, std::size_t first,
                                      std::size_t last) override;

    // Screen pixels per unit of the text's space (the canvas's scale factor); 1 by default.
    void SetPixelScale(float scale) { pixelScale_ = scale > 0 ? scale : 1; }
    float PixelScale() const { return pixelScale_; }

    // The lines a text breaks into for a width; public for tests. With the request's ellipsis,
    // only the lines that fit the rect's height (one at least), the last ending in "…" when any
    // were left out or it is too wide.
    std::vector<Line> BreakLines(const Request& request);
    // How many characters went through the line breaker for the last request whose lines were
    // not kept already; for tests that an edit is laid out again only near it.
    std::size_t CharactersBroken() const { return broken_; }

private:
    class KeptLayout;
    // The request's lines: kept in its memo, or broken (again, where the memo's text changed).
    const BrokenText& LayOut(const Request& request);
    void EndInEllipsis(const Request& request, std::vector<Line>& lines);

    // Where the lines of a laid-out text go in the request's rect.
    struct Placement {
        float top;       // of the first line
        float lineSkip;  // from one line's top to the next
        float rectLeft;
        float rectWidth;
        float alignment;  // how much of the room beside a line is on its left, from 0 to 1
        float Left(const Line& line) const {
            return rectLeft + (rectWidth - line.width) * alignment;
        }
        float Top(std::size_t line) const { return top - lineSkip * static_cast<float>(line); }
        float Bottom(std::size_t line) const { return Top(line + 1); }
    };
    Placement Place(const Request& request, std::size_t lineCount);
    void AddQuads(const Line& line, float left, float top, int drawnSize, ui::VertexBuffer& out);

    FontLibrary& fonts_;
    GlyphAtlas& atlas_;
    float pixelScale_ = 1;
    // Tells this shaper's memos from another's, even one made later at the same address.
    std::uint64_t id_;
    BrokenText unkept_;  // the lines of the last request without a memo
    std::size_t broken_ = 0;
};

}  // namespace zephyl::render
