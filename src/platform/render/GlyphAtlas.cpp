#include "platform/render/GlyphAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/render/FontLibrary.h"

namespace zephyl::render {

namespace {
constexpr int kGap = 1;  // keeps linear filtering from bleeding neighbours in

std::uint64_t KeyOf(int pixelSize, char32_t codePoint) {
    return (static_cast<std::uint64_t>(pixelSize) << 32) | codePoint;
}

// The smallest rect of a surface holding every pixel with coverage; empty when there is none.
GlyphAtlas::Area Inked(const SDL_Surface& rgba) {
    int left = rgba.w, right = -1, top = rgba.h, bottom = -1;
    for (int y = 0; y < rgba.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba.pixels) + y * rgba.pitch;
        for (int x = 0; x < rgba.w; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

void Blank(ui::Texture& texture, int size) {
    texture.width = size;
    texture.height = size;
    texture.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
}
}  // namespace

GlyphAtlas::GlyphAtlas(int firstSize, int largestSize)
    : firstSize_(firstSize),
      largestSize_(std::max(firstSize, largestSize)),
      texture_(std::make_shared<ui::Texture>()) {
    Blank(*texture_, firstSize_);
    MarkChanged({0, 0, firstSize_, firstSize_});
}

void GlyphAtlas::Reset() {
    glyphs_.clear();
    Blank(*texture_, firstSize_);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    ++revision_;
    ++generation_;
    MarkChanged({0, 0, firstSize_, firstSize_});
}

GlyphAtlas::Area GlyphAtlas::TakeChanged() {
    const Area taken = changed_;
    changed_ = {};
    return taken;
}

void GlyphAtlas::MarkChanged(const Area& area) {
    if (changed_.Empty()) {
        changed_ = area;
        return;
    }
    const int right = std::max(changed_.x + changed_.width, area.x + area.width);
    const int bottom = std::max(changed_.y + changed_.height, area.y + area.height);
    changed_.x = std::min(changed_.x, area.x);
    changed_.y = std::min(changed_.y, area.y);
    changed_.width = right - changed_.x;
    changed_.height = bottom - changed_.y;
}

// The glyphs keep their pixel places in the top-left corner of a texture twice as wide and high.
bool GlyphAtlas::Grow() {
    const int old = texture_->width;
    if (old * 2 > largestSize_) return false;
    ui::Texture grown;
    Blank(grown, old * 2);
    for (int row = 0; row < old; ++row)
        std::memcpy(grown.rgba.data() + static_cast<std::size_t>(row) * grown.width * 4,
                    texture_->rgba.data() + static_cast<std::size_t>(row) * old * 4,
                    static_cast<std::size_t>(old) * 4);
    texture_->rgba.swap(grown.rgba);
    texture_->width = texture_->height = grown.width;
    ++revision_;
    ++generation_;
    MarkChanged({0, 0, grown.width, grown.height});
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(FontLibrary& fonts, int pixelSize, char32_t codePoint) {
    const std::uint64_t key = KeyOf(pixelSize, codePoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (full_) return nullptr;
    if (!fonts.Advance(pixelSize, codePoint)) return nullptr;
    bool coloured = false;
    SDL_Surface* rgba = fonts.RenderGlyph(pixelSize, codePoint, coloured);
    if (!rgba) return &glyphs_.emplace(key, Glyph{}).first->second;  // a space: nothing to draw

    const Area ink = Inked(*rgba);
    if (ink.Empty()) {
        SDL_FreeSurface(rgba);
        return &glyphs_.emplace(key, Glyph{}).first->second;
    }
    const int w = ink.width, h = ink.height;
    for (;;) {
        if (shelfX_ + w + kGap > texture_->width) {
            shelfX_ = 0;
            shelfY_ += shelfHeight_ + kGap;
            shelfHeight_ = 0;
        }
        if (shelfY_ + h + kGap <= texture_->height && w + kGap <= texture_->width) break;
        if (!Grow()) {
            full_ = true;
            SDL_FreeSurface(rgba);
            return nullptr;
        }
    }
    for (int row = 0; row < h; ++row) {
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) +
                          (ink.y + row) * rgba->pitch + ink.x * 4;
        std::uint8_t* dst =
            texture_->rgba.data() +
            (static_cast<std::size_t>(shelfY_ + row) * texture_->width + shelfX_) * 4;
        std::memcpy(dst, src, static_cast<std::size_t>(w) * 4);
    }
    SDL_FreeSurface(rgba);
    const Glyph glyph{{static_cast<float>(shelfX_), static_cast<float>(shelfY_),
                       static_cast<float>(w), static_cast<float>(h)},
                      {static_cast<float>(ink.x), static_cast<float>(ink.y)},
                      coloured};
    MarkChanged({shelfX_, shelfY_, w, h});
    shelfX_ += w + kGap;
    shelfHeight_ = std::max(shelfHeight_, h);
    ++revision_;
    return &glyphs_.emplace(key, glyph).first->second;
}

}  // namespace zephyl::render
