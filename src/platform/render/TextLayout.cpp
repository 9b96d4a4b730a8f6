/*
 * Turns a text request into broken lines, glyph quads and caret positions. Shape and CaretStops
 * both start with LayOut, which takes the lines from the request's memo or breaks them, then use
 * Place to find where they stand in the rect, so carets and drawn glyphs agree. Breaking works in
 * the text's own units; the pixel scale enters only in Shape and AddQuads, so a new scale moves no
 * line break. Positions grow upward, while lines are numbered from the top down.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/ui/VertexBuffer.h"

namespace zephyl::render {

namespace {

// Atomic, so layouts made on different threads still get different ids. Numbers are counted up and
// not reused.
std::atomic<std::uint64_t> nextShaperId{1};

}  // namespace

// The lines of one text and what they were broken for.
class TextLayout::KeptLayout final : public ui::TextShaper::Memo {
public:
    explicit KeptLayout(std::uint64_t shaper) : shaper(shaper) {}

    // Together with the runs, these are what the line breaker works from. Alignment and the rect's
    // position are left out because Place applies them afterwards, so a text that only moves keeps
    // its lines.
    bool SameSettings(const Request& request) const {
        return fontSize == request.fontSize && width == request.rect.width &&
               letterSpacing == request.letterSpacing;
    }
    // Laid out already: the same text at the same settings (an ellipsis depends on the height).
    bool Holds(const Request& request) const {
        // Equal revisions spare comparing the runs. Revision 0 identifies no text, so then the
        // runs themselves must be equal.
        return SameSettings(request) && ellipsis == request.ellipsis &&
               (!ellipsis || height == request.rect.height) &&
               ((revision != 0 && revision == request.revision) || runs == request.runs);
    }
    // Lines that only the text's characters tell from the request's: an edit, broken again
    // where it changed. An ellipsis changes the last line, and colours are in every glyph.
    bool Edits(const Request& request) const {
        if (!SameSettings(request) || ellipsis || request.ellipsis ||
            runs.size() != request.runs.size())
            return false;
        // The run counts are equal here, so the index is valid in both lists.
        for (std::size_t i = 0; i < runs.size(); ++i)
            if (runs[i].color != request.runs[i].color) return false;
        return true;
    }
    // The request's settings, and its runs unless they were edited into the kept ones.
    void Remember(const Request& request, bool edited) {
        // After an edit the kept runs already match the request's, and copying a long text again
        // is spared.
        if (!edited) runs = request.runs;
        fontSize = request.fontSize;
        width = request.rect.width;
        letterSpacing = request.letterSpacing;
        ellipsis = request.ellipsis;
        height = request.rect.height;
        revision = request.revision;
    }

    const std::uint64_t shaper;
    // The text the kept lines belong to: Holds compares it with a request, and Rebreak needs it to
    // find what changed.
    std::vector<ui::TextRun> runs;
    int fontSize = 0;
    float width = 0;
    float letterSpacing = 0;
    bool ellipsis = false;
    float height = 0;
    std::uint64_t revision = 0;
    BrokenText text;
};

TextLayout::TextLayout(FontLibrary& fonts, GlyphAtlas& atlas)
    : fonts_(fonts), atlas_(atlas), id_(nextShaperId++) {}

// The result lives in the memo or in unkept_, so the reference holds only until the memo is laid
// out again or replaced, or until the next request without a memo. Callers finish with it before
// laying out anything else.
const BrokenText& TextLayout::LayOut(const Request& request) {
    LineBreaker breaker(fonts_, request.fontSize, request.rect.width, request.letterSpacing);
    auto breakAfresh = [&](BrokenText& into) {
        into = breaker.Break(request.runs);
        if (request.ellipsis) EndInEllipsis(request, into.lines);
    };
    if (!request.memo) {
        breakAfresh(unkept_);
        broken_ = breaker.CharactersBroken();
        return unkept_;
    }
    auto* kept = dynamic_cast<KeptLayout*>(request.memo->get());
    // A memo of another kind, or from another shaper, is replaced: its lines were measured with
    // that shaper's fonts.
    if (!kept || kept->shaper != id_) {
        auto made = std::make_unique<KeptLayout>(id_);
        kept = made.get();
        breakAfresh(kept->text);
        *request.memo = std::move(made);
    } else if (kept->Holds(request)) {
        return kept->text;
    }
    // Asked before Remember, which overwrites the settings and runs that Edits and Rebreak compare
    // with the request.
    const bool edited = kept->Edits(request);
    if (edited)
        breaker.Rebreak(kept->text, kept->runs, request.runs);
    else
        breakAfresh(kept->text);
    kept->Remember(request, edited);
    broken_ = breaker.CharactersBroken();
    return kept->text;
}

// Returns a copy, which later layouts leave alone.
std::vector<Line> TextLayout::BreakLines(const Request& request) { return LayOut(request).lines; }

// Cuts the lines to those that fit the height and puts the mark on the last one if something was
// left out or it is too wide. There must be at least one line.
void TextLayout::EndInEllipsis(const Request& request, std::vector<Line>& lines) {
    constexpr char32_t kEllipsis = U'…';
    const float lineSkip = fonts_.LineSkip(request.fontSize);
    // The small addition keeps a rounding error from costing a line: a height of 60 at a skip of
    // 20 gives 3.01, and 2.995 would still count as 3. Without a usable line skip one line is
    // kept.
    const float fits = lineSkip > 0 ? request.rect.height / lineSkip + 0.01f : 1;
    // Clamped before the cast, because converting a float outside the integer's range is
    // undefined.
    const auto fitting =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::clamp(fits, 0.0f, 1e6f)));
    const bool cut = lines.size() > fitting;
    if (cut) lines.resize(fitting);
    Line& last = lines.back();
    // Blanks at the end take no room a reader sees.
    while (!last.glyphs.empty() && last.glyphs.back().codePoint == ' ') {
        last.glyphs.pop_back();
        last.width = last.glyphs.empty() ? 0 : last.glyphs.back().x + last.glyphs.back().advance;
    }
    // A text that fits whole gets no mark, though its trailing blanks are gone by now.
    if (!cut && last.width <= request.rect.width) return;
    const float advance = fonts_.Advance(request.fontSize, kEllipsis).value_or(0);
    // Makes room for the mark and lets it follow a visible character. With a width of 100 and a
    // mark of 12, a line ending at 96 loses a glyph; one ending at 88 just fits. When no glyph is
    // left the mark is added even if it is wider than the rect.
    while (!last.glyphs.empty() &&
           (last.width + advance > request.rect.width || last.glyphs.back().codePoint == ' ')) {
        last.glyphs.pop_back();
        last.width = last.glyphs.empty() ? 0 : last.glyphs.back().x + last.glyphs.back().advance;
    }
    const engine::Color color = !last.glyphs.empty()   ? last.glyphs.back().color
                                : request.runs.empty() ? engine::Color{}
                                                       : request.runs.front().color;
    // Indices count from the line's start. One past the last glyph keeps them ascending, which the
    // search in CaretStops relies on.
    const std::uint32_t index = last.glyphs.empty() ? 0 : last.glyphs.back().index + 1;
    last.glyphs.push_back({kEllipsis, color, last.width, advance, index});
    last.width += advance;
}

// The vertical fraction shares out the room left over: 0 puts the first line at the rect's top, 1
// the last line at its bottom. In a rect from 0 to 100, two lines of 20 at 0.5 start at 100 - 60 *
// 0.5 = 70 and end at 30. A text taller than the rect has negative room and sticks out by the same
// shares.
TextLayout::Placement TextLayout::Place(const Request& request, std::size_t lineCount) {
    const float lineSkip = fonts_.LineSkip(request.fontSize);
    const engine::Vec2 fraction = ui::AlignmentFraction(request.alignment);
    const float totalHeight = lineSkip * static_cast<float>(lineCount);
    return {request.rect.y + request.rect.height - (request.rect.height - totalHeight) * fraction.y,
            lineSkip, request.rect.x, request.rect.width, fraction.x};
}

void TextLayout::AddQuads(const Line& line, float left, float top, int drawnSize,
                          ui::VertexBuffer& out) {
    // Read once, before Find may add glyphs. If the atlas grows meanwhile, these coordinates are
    // stale; ScreenText sees the new generation and has the text shaped again.
    const auto atlasWidth = static_cast<float>(atlas_.Size());
    const auto atlasHeight = atlasWidth;
    for (const PlacedGlyph& placed : line.glyphs) {
        const GlyphAtlas::Glyph* glyph = atlas_.Find(fonts_, drawnSize, placed.codePoint);
        // A glyph without pixels, such as a blank, needs no quad; its advance is already in the
        // next glyph's x.
        if (!glyph || glyph->pixels.width == 0) continue;
        const engine::Rect& px = glyph->pixels;
        // Atlas sizes and offsets are in screen pixels and are divided back into text units. At a
        // scale of 2, a glyph 30 pixels high and 8 below the line's top is 15 high and starts 4
        // below it.
        const float width = px.width / pixelScale_, height = px.height / pixelScale_;
        const engine::Rect quad{left + placed.x + glyph->offset.x / pixelScale_,
                                top - glyph->offset.y / pixelScale_ - height, width, height};
        // Texture coordinates count from the atlas's bottom-left corner.
        const float u0 = px.x / atlasWidth, u1 = (px.x + px.width) / atlasWidth;
        const float v1 = 1 - px.y / atlasHeight, v0 = 1 - (px.y + px.height) / atlasHeight;
        const auto base = static_cast<std::uint32_t>(out.VertexCount());
        // A coloured glyph brings its own colours, so white leaves them unchanged and only the
        // text's alpha applies.
        const engine::Color color =
            glyph->coloured ? engine::Color{255, 255, 255, placed.color.a} : placed.color;
        out.AddVertex({quad.x, quad.y}, color, {u0, v0});
        out.AddVertex({quad.x, quad.y + quad.height}, color, {u0, v1});
        out.AddVertex({quad.x + quad.width, quad.y + quad.height}, color, {u1, v1});
        out.AddVertex({quad.x + quad.width, quad.y}, color, {u1, v0});
        out.AddTriangle(base, base + 1, base + 2);
        out.AddTriangle(base + 2, base + 3, base);
    }
}

ui::TextShaper::Coverage TextLayout::Shape(const Request& request, ui::VertexBuffer& out) {
    const std::vector<Line>& lines = LayOut(request).lines;
    // Rounded to whole pixels, at least 1: size 15 at a scale of 1.5 is rasterised at 23.
    const int drawnSize = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(request.fontSize) * pixelScale_)));
    const Placement placement = Place(request, lines.size());
    std::size_t first = 0, end = lines.size();
    if (request.visible && placement.lineSkip > 0) {
        // The lines within half a line of the visible part: a glyph may reach a little past its
        // own line.
        const auto count = static_cast<float>(lines.size());
        const float fromTop =
            (placement.top - (request.visible->y + request.visible->height)) / placement.lineSkip;
        const float fromBottom = (placement.top - request.visible->y) / placement.lineSkip;
        first = static_cast<std::size_t>(std::clamp(std::floor(fromTop - 0.5f), 0.0f, count));
        end = std::max(
            first, static_cast<std::size_t>(std::clamp(std::ceil(fromBottom + 0.5f), 0.0f, count)));
    }
    for (std::size_t l = first; l < end; ++l)
        AddQuads(lines[l], placement.Left(lines[l]), placement.Top(l), drawnSize, out);
    return first == 0 && end == lines.size() ? Coverage::AllLines : Coverage::VisibleLines;
}

std::vector<ui::TextShaper::CaretStop> TextLayout::CaretStops(const Request& request,
                                                              std::size_t first, std::size_t last) {
    const BrokenText& text = LayOut(request);
    const std::vector<Line>& lines = text.lines;
    const Placement placement = Place(request, lines.size());
    // The position after the last character is allowed, so a caret can stand at the text's end.
    last = std::min(last, text.characters);
    first = std::min(first, last);
    // Glyphs come in the order of their characters. A character that has no glyph of its own (a
    // line break, a space dropped at a wrap, one the font lacks) has its caret where the glyph
    // before it ends. So the walk starts at the first glyph of a character from `first` on,
    // with the end of the glyph before it.
    auto startsAfter = [](std::size_t index, const Line& line) { return index < line.start; };
    // The last line starting at or before `first`. The first line must start at 0, or this would
    // step before the beginning.
    auto l = static_cast<std::size_t>(
        std::upper_bound(lines.begin(), lines.end(), first, startsAfter) - lines.begin() - 1);
    auto indexBefore = [](const PlacedGlyph& glyph, std::size_t index) {
        return glyph.index < index;
    };
    auto g =
        static_cast<std::size_t>(std::lower_bound(lines[l].glyphs.begin(), lines[l].glyphs.end(),
                                                  first - lines[l].start, indexBefore) -
                                 lines[l].glyphs.begin());
    auto after = [&](std::size_t line, const PlacedGlyph& glyph) {
        return CaretStop{
            {placement.Left(lines[line]) + glyph.x + glyph.advance, placement.Bottom(line)},
            placement.lineSkip};
    };
    CaretStop afterPrevious{{placement.Left(lines.front()), placement.Bottom(0)},
                            placement.lineSkip};
    // The glyph before the walk's first: earlier on its line, or the last of an earlier one.
    std::size_t back = l, at = g;
    while (at == 0 && back > 0) at = lines[--back].glyphs.size();
    if (at > 0) afterPrevious = after(back, lines[back].glyphs[at - 1]);
    std::vector<CaretStop> stops;
    stops.reserve(last - first + 1);
    // One stop per position, both ends included. If "ab cd" wraps at its space, positions 0 to 5
    // give: before a, before b, after b for the dropped space, before c on the second line, before
    // d, after d.
    for (std::size_t i = first; i <= last; ++i) {
        while (g == lines[l].glyphs.size() && l + 1 < lines.size()) {
            ++l;
            g = 0;
        }
        // The glyph is passed only when its own character comes up; until then, characters without
        // one share the previous stop.
        if (g < lines[l].glyphs.size() && lines[l].start + lines[l].glyphs[g].index == i) {
            const PlacedGlyph& glyph = lines[l].glyphs[g++];
            stops.push_back(
                {{placement.Left(lines[l]) + glyph.x, placement.Bottom(l)}, placement.lineSkip});
            afterPrevious = after(l, glyph);
        } else {
            stops.push_back(afterPrevious);
        }
    }
    return stops;
}

}  // namespace zephyl::render
