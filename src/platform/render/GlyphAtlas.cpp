#include "platform/render/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace zephyl::render {

namespace {
constexpr int kGap = 1;  // keeps linear filtering from bleeding neighbours in

std::uint64_t KeyOf(int pixelSize, char32_t codePoint) {
    return (static_cast<std::uint64_t>(pixelSize) << 32) | codePoint;
}
}  // namespace

GlyphAtlas::GlyphAtlas(int size) : texture_(std::make_shared<ui::Texture>()) {
    texture_->width = size;
    texture_->height = size;
    texture_->rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
}

void GlyphAtlas::Reset() {
    glyphs_.clear();
    std::fill(texture_->rgba.begin(), texture_->rgba.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    ++revision_;
    ++generation_;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(_TTF_Font* font, int pixelSize, char32_t codePoint) {
    const std::uint64_t key = KeyOf(pixelSize, codePoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (full_ || !TTF_GlyphIsProvided32(font, codePoint)) return nullptr;

    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance);
    Glyph glyph{{0, 0, 0, 0}, static_cast<float>(advance)};
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    if (!rendered)
        return &glyphs_.emplace(key, glyph).first->second;  // e.g. a space: nothing to draw
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;

    const int w = rgba->w, h = rgba->h;
    if (shelfX_ + w + kGap > texture_->width) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + kGap;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kGap > texture_->height || w + kGap > texture_->width) {
        full_ = true;
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    for (int row = 0; row < h; ++row) {
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
        std::uint8_t* dst =
            texture_->rgba.data() +
            (static_cast<std::size_t>(shelfY_ + row) * texture_->width + shelfX_) * 4;
        std::memcpy(dst, src, static_cast<std::size_t>(w) * 4);
    }
    SDL_FreeSurface(rgba);
    glyph.pixels = {static_cast<float>(shelfX_), static_cast<float>(shelfY_), static_cast<float>(w),
                    static_cast<float>(h)};
    shelfX_ += w + kGap;
    shelfHeight_ = std::max(shelfHeight_, h);
    ++revision_;
    return &glyphs_.emplace(key, glyph).first->second;
}

}  // namespace zephyl::render
