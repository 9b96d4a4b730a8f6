/*
 * Packs glyphs onto horizontal shelves of a square coverage buffer and rebuilds any part of it as
 * RGBA on request. Find answers from the glyph map or else has the FontLibrary draw the glyph,
 * trims it to its ink, makes room on a shelf, growing the buffer if needed, and copies the pixels
 * in. Changes bump the revision and widen one pending area, which TakeChanged hands over and
 * clears, so CopyRgba can be asked for that part alone. Once a glyph finds no room, glyphs not yet
 * stored are refused until Reset.
 */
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
    // The bounds start inside out, so the first covered pixel sets all four; right is still -1 at
    // the end only when no pixel had coverage.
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
    // Both edges are inclusive: ink in columns 3 to 12 is 10 wide.
    return {left, top, right - left + 1, bottom - top + 1};
}

// The part two areas share; empty when they do not meet.
GlyphAtlas::Area Overlap(const GlyphAtlas::Area& a, const GlyphAtlas::Area& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    // Areas that do not meet give a negative size, which Empty() accepts: columns 0 to 9 against
    // 12 to 19 give 10 - 12 = -2.
    return {left, top, right - left, bottom - top};
}

GlyphAtlas::Area AreaOf(const GlyphAtlas::Glyph& glyph) {
    return {static_cast<int>(glyph.pixels.x), static_cast<int>(glyph.pixels.y),
            static_cast<int>(glyph.pixels.width), static_cast<int>(glyph.pixels.height)};
}
}  // namespace

GlyphAtlas::GlyphAtlas(int firstSize, int largestSize)
    : firstSize_(firstSize), largestSize_(std::max(firstSize, largestSize)) {
    Reset();
    // Reset has just bumped both counters; they start from zero, while the whole texture stays
    // marked as changed for the first upload.
    revision_ = generation_ = 0;
}

// Drops every glyph, so pointers that Find returned before this call dangle afterwards.
void GlyphAtlas::Reset() {
    glyphs_.clear();
    colours_.clear();
    size_ = firstSize_;
    coverage_.assign(static_cast<std::size_t>(size_) * size_, 0);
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

// Keeps one bounding rectangle, which may take in unchanged pixels: {0, 0, 10, 10} joined with
// {20, 0, 5, 8} becomes {0, 0, 25, 10}.
void GlyphAtlas::MarkChanged(const Area& area) {
    if (changed_.Empty()) {
        changed_ = area;
        return;
    }
    // The far edges are worked out before x and y move, since they need the old origin.
    const int right = std::max(changed_.x + changed_.width, area.x + area.width);
    const int bottom = std::max(changed_.y + changed_.height, area.y + area.height);
    changed_.x = std::min(changed_.x, area.x);
    changed_.y = std::min(changed_.y, area.y);
    changed_.width = right - changed_.x;
    changed_.height = bottom - changed_.y;
}

// The glyphs keep their pixel places in the top-left corner of a texture twice as wide and high.
bool GlyphAtlas::Grow() {
    const int old = size_;
    // With the default sizes the side goes 256, 512, 1024, 2048, and the next doubling is refused.
    if (old * 2 > largestSize_) return false;
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(old) * 2 * old * 2, 0);
    // Copied row by row because each row is now twice as long; the new right and bottom parts stay
    // zero.
    for (int row = 0; row < old; ++row)
        std::memcpy(grown.data() + static_cast<std::size_t>(row) * old * 2,
                    coverage_.data() + static_cast<std::size_t>(row) * old,
                    static_cast<std::size_t>(old));
    coverage_.swap(grown);
    size_ = old * 2;
    ++revision_;
    ++generation_;
    MarkChanged({0, 0, size_, size_});
    return true;
}

void GlyphAtlas::CopyRgba(const Area& area, std::uint8_t* out, int pitch) const {
    for (int row = 0; row < area.height; ++row)
        std::memset(out + static_cast<std::size_t>(row) * pitch, 0,
                    static_cast<std::size_t>(area.width) * 4);
    for (const auto& [key, glyph] : glyphs_) {
        const Area glyphArea = AreaOf(glyph);
        const Area part = Overlap(glyphArea, area);
        if (part.Empty()) continue;
        const auto colours = colours_.find(key);
        for (int y = part.y; y < part.y + part.height; ++y) {
            std::uint8_t* to = out + static_cast<std::size_t>(y - area.y) * pitch +
                               static_cast<std::size_t>(part.x - area.x) * 4;
            if (colours != colours_.end()) {
                // Colours are packed by the glyph's own width, so the row and column count from
                // the glyph's corner, not the texture's.
                const std::uint8_t* from =
                    colours->second.data() +
                    (static_cast<std::size_t>(y - glyphArea.y) * glyphArea.width +
                     (part.x - glyphArea.x)) *
                        4;
                std::memcpy(to, from, static_cast<std::size_t>(part.width) * 4);
                continue;
            }
            const std::uint8_t* from =
                coverage_.data() + static_cast<std::size_t>(y) * size_ + part.x;
            for (int x = 0; x < part.width; ++x, to += 4) {
                to[0] = to[1] = to[2] = 255;
                to[3] = from[x];
            }
        }
    }
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(FontLibrary& fonts, int pixelSize, char32_t codePoint) {
    const std::uint64_t key = KeyOf(pixelSize, codePoint);
    // Map elements do not move when others are added, so the pointer holds until Reset.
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
    // At side 256 with shelfX_ 250, a glyph 10 wide needs 261, so a new shelf starts below the
    // tallest glyph of this one. After growing, the test runs again with the larger side.
    for (;;) {
        if (shelfX_ + w + kGap > size_) {
            shelfX_ = 0;
            shelfY_ += shelfHeight_ + kGap;
            shelfHeight_ = 0;
        }
        if (shelfY_ + h + kGap <= size_ && w + kGap <= size_) break;
        if (!Grow()) {
            full_ = true;
            SDL_FreeSurface(rgba);
            return nullptr;
        }
    }
    std::vector<std::uint8_t>* colours = nullptr;
    if (coloured) {
        colours = &colours_[key];
        colours->resize(static_cast<std::size_t>(w) * h * 4);
    }
    for (int row = 0; row < h; ++row) {
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) +
                          (ink.y + row) * rgba->pitch + ink.x * 4;
        // Taken only after the loop, because growing replaces the coverage buffer.
        std::uint8_t* dst =
            coverage_.data() + static_cast<std::size_t>(shelfY_ + row) * size_ + shelfX_;
        for (int x = 0; x < w; ++x) dst[x] = src[x * 4 + 3];
        if (colours)
            std::memcpy(colours->data() + static_cast<std::size_t>(row) * w * 4, src,
                        static_cast<std::size_t>(w) * 4);
    }
    SDL_FreeSurface(rgba);
    const Glyph glyph{{static_cast<float>(shelfX_), static_cast<float>(shelfY_),
                       static_cast<float>(w), static_cast<float>(h)},
                      {static_cast<float>(ink.x), static_cast<float>(ink.y)},
                      coloured};
    // The gap needs no marking: it was zeroed with the buffer and is not written.
    MarkChanged({shelfX_, shelfY_, w, h});
    shelfX_ += w + kGap;
    shelfHeight_ = std::max(shelfHeight_, h);
    // The generation stays as it is, since glyphs already placed have not moved.
    ++revision_;
    return &glyphs_.emplace(key, glyph).first->second;
}

}  // namespace zephyl::render
