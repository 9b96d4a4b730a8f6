#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/engine/Geometry.h"
#include "platform/ui/Sprite.h"

struct _TTF_Font;

namespace zephyl::render {

// Rasterised glyphs packed into one texture, white with coverage in alpha, so
// a glyph quad takes its colour from its vertices. Each glyph is rasterised
// once per size; the texture's revision tells the renderer when to upload it.
class GlyphAtlas {
public:
    struct Glyph {
        engine::Rect pixels;  // in the atlas, from its top-left corner
        float advance = 0;
    };

    explicit GlyphAtlas(int size = 2048);

    // Nothing for a code point the font cannot draw (it is skipped) and when the
    // atlas is full; after Reset() every glyph is rasterised anew.
    const Glyph* Find(_TTF_Font* font, int pixelSize, char32_t codePoint);
    bool Full() const { return full_; }
    void Reset();

    const std::shared_ptr<ui::Texture>& GetTexture() const { return texture_; }
    std::uint64_t Revision() const { return revision_; }
    // Bumped by Reset(): texts shaped before it point at glyphs that are gone.
    std::uint64_t Generation() const { return generation_; }

private:
    std::shared_ptr<ui::Texture> texture_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool full_ = false;
    std::uint64_t revision_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace zephyl::render
