#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Geometry.h"

namespace zephyl::render {

class FontLibrary;

// Rasterised glyphs packed into one texture, white with coverage in alpha, so a glyph quad takes
// its colour from its vertices (a coloured glyph, an emoji, keeps its own colours: its quad is
// white, with the text's alpha). Each glyph is rasterised once per size. The texture starts small
// and doubles when a glyph does not fit, up to its largest size; the renderer uploads only the
// part that changed since its last upload. The atlas keeps one byte a pixel, the coverage, and
// the colours of coloured glyphs alone: a quarter of the texture it stands for.
class GlyphAtlas {
public:
    // Only the inked part of a glyph's cell is kept: fewer pixels to pack and to draw.
    struct Glyph {
        engine::Rect pixels;  // in the atlas, from its top-left corner; empty for a space
        engine::Vec2 offset;  // of the inked part from the cell's top-left corner, in pixels
        bool coloured = false;
    };
    // A part of the texture in whole pixels.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
        bool Empty() const { return width <= 0 || height <= 0; }
    };

    explicit GlyphAtlas(int firstSize = 256, int largestSize = 2048);

    // Nothing for a code point that is never seen (it is skipped) and when the atlas is full;
    // after Reset() every glyph is rasterised anew.
    const Glyph* Find(FontLibrary& fonts, int pixelSize, char32_t codePoint);
    bool Full() const { return full_; }
    void Reset();

    // The texture's side in pixels (it is square).
    int Size() const { return size_; }
    // An area of the texture as RGBA rows of `pitch` bytes from `out`: each glyph white with its
    // coverage in alpha (or in its own colours), transparent black between the glyphs.
    void CopyRgba(const Area& area, std::uint8_t* out, int pitch) const;
    // Bumped by every change of the pixels.
    std::uint64_t Revision() const { return revision_; }
    // Bumped by Reset() and by growing: texts shaped before it point at glyphs that are gone or
    // with texture coordinates of the smaller texture.
    std::uint64_t Generation() const { return generation_; }
    // The part changed since the last call (all of it after a new generation), then empty.
    Area TakeChanged();

private:
    bool Grow();
    void MarkChanged(const Area& area);

    int firstSize_;
    int largestSize_;
    int size_ = 0;
    std::vector<std::uint8_t> coverage_;  // size_ rows of size_ bytes
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    // Of coloured glyphs, their inked pixels in RGBA, by the glyph's key.
    std::unordered_map<std::uint64_t, std::vector<std::uint8_t>> colours_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool full_ = false;
    Area changed_;
    std::uint64_t revision_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace zephyl::render
