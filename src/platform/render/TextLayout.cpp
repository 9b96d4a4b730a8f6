#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/ui/VertexBuffer.h"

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

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        char32_t c = length == 1   ? lead
                     : length == 2 ? lead & 0x1F
                     : length == 3 ? lead & 0x0F
                                   : lead & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::vector<TextLayout::Line> TextLayout::BreakLines(const Request& request) {
    const float maxWidth = request.rect.width;
    std::vector<Line> lines(1);
    // Where the current line may be broken: the index of the first glyph that
    // would move to the next line.
    std::size_t breakAt = 0;
    std::size_t index = 0;

    for (const ui::TextRun& run : request.runs) {
        for (char32_t c : DecodeUtf8(run.text)) {
            const std::size_t at = index++;
            if (c == '\n') {
                lines.emplace_back();
                breakAt = 0;
                continue;
            }
            const std::optional<float> advance = fonts_.Advance(request.fontSize, c);
            if (!advance) continue;
            Line* line = &lines.back();
            const std::size_t count = line->glyphs.size();
            const bool afterOpening = count > 0 && MayNotEndLine(line->glyphs.back().codePoint);
            if (IsWide(c) && !MayNotStartLine(c) && !afterOpening) breakAt = count;
            // A closing mark takes the wide character before it to the next line.
            if (MayNotStartLine(c) && breakAt == count)
                breakAt = count > 1 && IsWide(line->glyphs[count - 1].codePoint) ? count - 1 : 0;
            if (line->width + *advance > maxWidth && !line->glyphs.empty() && c != ' ') {
                Line next;
                std::size_t from = breakAt > 0 ? breakAt : line->glyphs.size();
                for (std::size_t i = from; i < line->glyphs.size(); ++i)
                    next.glyphs.push_back(line->glyphs[i]);
                line->glyphs.resize(from);
                while (!line->glyphs.empty() && line->glyphs.back().codePoint == ' ')
                    line->glyphs.pop_back();
                line->width =
                    line->glyphs.empty() ? 0 : line->glyphs.back().x + line->glyphs.back().advance;
                float x = 0;
                for (PlacedGlyph& g : next.glyphs) {
                    g.x = x;
                    x += g.advance;
                }
                next.width = x;
                lines.push_back(std::move(next));
                line = &lines.back();
                breakAt = 0;
            }
            line->glyphs.push_back({c, run.color, line->width, *advance, at});
            line->width += *advance;
            if ((c == ' ' || IsWide(c)) && !MayNotEndLine(c)) breakAt = line->glyphs.size();
        }
    }
    if (request.ellipsis) EndInEllipsis(request, lines);
    return lines;
}

void TextLayout::EndInEllipsis(const Request& request, std::vector<Line>& lines) {
    constexpr char32_t kEllipsis = U'…';
    const float lineSkip = fonts_.LineSkip(request.fontSize);
    const float fits = lineSkip > 0 ? request.rect.height / lineSkip + 0.01f : 1;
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
    if (!cut && last.width <= request.rect.width) return;
    const float advance = fonts_.Advance(request.fontSize, kEllipsis).value_or(0);
    while (!last.glyphs.empty() &&
           (last.width + advance > request.rect.width || last.glyphs.back().codePoint == ' ')) {
        last.glyphs.pop_back();
        last.width = last.glyphs.empty() ? 0 : last.glyphs.back().x + last.glyphs.back().advance;
    }
    const engine::Color color = !last.glyphs.empty()   ? last.glyphs.back().color
                                : request.runs.empty() ? engine::Color{}
                                                       : request.runs.front().color;
    const std::size_t index = last.glyphs.empty() ? 0 : last.glyphs.back().index + 1;
    last.glyphs.push_back({kEllipsis, color, last.width, advance, index});
    last.width += advance;
}

TextLayout::Placement TextLayout::Place(const Request& request, const std::vector<Line>& lines) {
    const float lineSkip = fonts_.LineSkip(request.fontSize);
    const engine::Vec2 fraction = ui::AlignmentFraction(request.alignment);
    const float totalHeight = lineSkip * static_cast<float>(lines.size());
    Placement placement{
        request.rect.y + request.rect.height - (request.rect.height - totalHeight) * fraction.y,
        lineSkip,
        {}};
    for (const Line& line : lines)
        placement.lefts.push_back(request.rect.x + (request.rect.width - line.width) * fraction.x);
    return placement;
}

void TextLayout::Shape(const Request& request, ui::VertexBuffer& out) {
    std::vector<Line> lines = BreakLines(request);
    const int drawnSize = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(request.fontSize) * pixelScale_)));
    const Placement placement = Place(request, lines);
    const auto atlasWidth = static_cast<float>(atlas_.GetTexture()->width);
    const auto atlasHeight = static_cast<float>(atlas_.GetTexture()->height);

    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float left = placement.lefts[l];
        const float lineTop = placement.top - placement.lineSkip * static_cast<float>(l);
        for (const PlacedGlyph& placed : line.glyphs) {
            const GlyphAtlas::Glyph* glyph = atlas_.Find(fonts_, drawnSize, placed.codePoint);
            if (!glyph || glyph->pixels.width == 0) continue;
            const engine::Rect& px = glyph->pixels;
            const float width = px.width / pixelScale_, height = px.height / pixelScale_;
            const engine::Rect quad{left + placed.x + glyph->offset.x / pixelScale_,
                                    lineTop - glyph->offset.y / pixelScale_ - height, width,
                                    height};
            // Texture coordinates count from the atlas's bottom-left corner.
            const float u0 = px.x / atlasWidth, u1 = (px.x + px.width) / atlasWidth;
            const float v1 = 1 - px.y / atlasHeight, v0 = 1 - (px.y + px.height) / atlasHeight;
            const auto base = static_cast<std::uint32_t>(out.VertexCount());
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
}

std::vector<ui::TextShaper::CaretStop> TextLayout::CaretStops(const Request& request) {
    std::size_t count = 0;
    for (const ui::TextRun& run : request.runs) count += DecodeUtf8(run.text).size();
    const std::vector<Line> lines = BreakLines(request);
    const Placement placement = Place(request, lines);
    auto lineBottom = [&](std::size_t l) {
        return placement.top - placement.lineSkip * static_cast<float>(l + 1);
    };
    // Glyphs come in the order of their characters. A character that has no glyph of its own (a
    // line break, a space dropped at a wrap, one the font lacks) has its caret where the glyph
    // before it ends.
    std::vector<CaretStop> stops;
    stops.reserve(count + 1);
    CaretStop afterPrevious{{placement.lefts.front(), lineBottom(0)}, placement.lineSkip};
    for (std::size_t l = 0; l < lines.size(); ++l) {
        for (const PlacedGlyph& glyph : lines[l].glyphs) {
            stops.resize(glyph.index, afterPrevious);
            const float left = placement.lefts[l] + glyph.x;
            stops.push_back({{left, lineBottom(l)}, placement.lineSkip});
            afterPrevious = {{left + glyph.advance, lineBottom(l)}, placement.lineSkip};
        }
    }
    stops.resize(count + 1, afterPrevious);
    return stops;
}

}  // namespace zephyl::render
