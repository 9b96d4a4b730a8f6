#include "platform/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

namespace zephyl::render {

namespace {
// Debian's fonts-noto-cjk collection; face 2 of it is Simplified Chinese.
constexpr std::array<const char*, 2> kCjkCandidates = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Medium.ttc",
};
constexpr int kSimplifiedChineseFace = 2;
constexpr int kFirstSize = 40;
// Debian's fonts-noto-color-emoji: one bitmap size, in colour.
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Characters that are never drawn: controls, joiners and marks that change what is around them.
bool NeverSeen(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || (c >= 0xE0000 && c <= 0xE0FFF);
}

// Where text fonts often have a plain glyph but a reader expects the coloured emoji.
bool EmojiFirst(char32_t c) {
    return (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF) ||
           (c >= 0x1F000 && c <= 0x1FAFF);
}

SDL_Surface* AsRgba(SDL_Surface* rendered) {
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    return rgba;
}

// The size fills the high 32 bits and the code point the low 32, so pairs cannot collide: size 16
// with U+0041 gives 0x1000000041.
std::uint64_t KeyOf(int pixels, char32_t codePoint) {
    return (static_cast<std::uint64_t>(pixels) << 32) | codePoint;
}

std::shared_ptr<FontLibrary> InUseOrOpen(const std::filesystem::path& file, int faceIndex) {
    static std::mutex mutex;
    static std::map<std::pair<std::filesystem::path, int>, std::weak_ptr<FontLibrary>> inUse;
    const std::lock_guard lock(mutex);
    std::weak_ptr<FontLibrary>& slot = inUse[{file, faceIndex}];
    if (std::shared_ptr<FontLibrary> open = slot.lock()) return open;
    auto opened = std::make_shared<FontLibrary>(file, faceIndex);
    slot = opened;
    return opened;
}

// FreeType's library is shared by every face: faces are opened and closed one at a time,
// whatever thread they are used on.
std::mutex& OpeningFaces() {
    static std::mutex mutex;
    return mutex;
}
}  // namespace

FontLibrary::FontLibrary(std::filesystem::path fontFile, int faceIndex)
    : file_(std::move(fontFile)) {
    const std::lock_guard opening(OpeningFaces());
    // Counted by SDL_ttf: every library starts it and ends it, whichever goes first.
    if (TTF_Init() != 0)
        throw RenderError(std::string("cannot start the font library: ") + TTF_GetError());
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file_, ec))
        throw RenderError("font file " + file_.string() + " does not exist");
    // Fails here, with the file named, rather than in the middle of a frame.
    face_ = TTF_OpenFontIndex(file_.c_str(), kFirstSize, faceIndex);
    if (!face_) {
        const std::string reason = TTF_GetError();
        TTF_Quit();
        throw RenderError("cannot open font " + file_.string() + ": " + reason);
    }
    size_ = kFirstSize;
    // Without it emoji are boxes; the one size of a bitmap font is its first.
    std::error_code missing;
    if (std::filesystem::is_regular_file(kEmojiFont, missing)) emoji_ = TTF_OpenFont(kEmojiFont, 0);
}

FontLibrary::~FontLibrary() {
    const std::lock_guard closing(OpeningFaces());
    if (emoji_) TTF_CloseFont(emoji_);
    TTF_CloseFont(face_);
    TTF_Quit();
}

FontLibrary::Source FontLibrary::SourceOf(char32_t c) {
    if (NeverSeen(c)) return Source::Nothing;
    const bool inEmoji = emoji_ && TTF_GlyphIsProvided32(emoji_, c) != 0;
    if (inEmoji && EmojiFirst(c)) return Source::Emoji;
    if (TTF_GlyphIsProvided32(face_, c) != 0) return Source::Face;
    return inEmoji ? Source::Emoji : Source::Box;
}

float FontLibrary::EmojiScale(int pixels) {
    // An emoji's cell 1.2 times the size, as browsers draw the font's one size scaled.
    const int emojiHeight = TTF_FontHeight(emoji_);
    return emojiHeight > 0 ? static_cast<float>(std::clamp(pixels, 1, 512)) * 1.2f /
                                 static_cast<float>(emojiHeight)
                           : 0;
}

SDL_Surface* FontLibrary::RenderGlyph(int pixels, char32_t c, bool& coloured) {
    coloured = false;
    const std::optional<float> advance = Advance(pixels, c);
    if (!advance) return nullptr;
    switch (SourceOf(c)) {
        case Source::Nothing:
            return nullptr;
        case Source::Face:
            return AsRgba(TTF_RenderGlyph32_Blended(AtSize(pixels), c, {255, 255, 255, 255}));
        case Source::Emoji: {
            SDL_Surface* strike =
                AsRgba(TTF_RenderGlyph32_Blended(emoji_, c, {255, 255, 255, 255}));
            if (!strike) return nullptr;
            // Scaled into a cell of the face's line, standing on the face's baseline.
            const float scale = EmojiScale(pixels);
            TTF_Font* face = AtSize(pixels);
            SDL_Rect at{0, 0, std::max(1, static_cast<int>(std::lround(strike->w * scale))),
                        std::max(1, static_cast<int>(std::lround(strike->h * scale)))};
            // A face with a smaller ascent than the emoji's puts it at the cell's top instead.
            at.y = std::max(0, TTF_FontAscent(face) -
                                   static_cast<int>(std::lround(TTF_FontAscent(emoji_) * scale)));
            // A new surface is transparent: the strike is stretched straight into its place.
            SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(
                0, at.w, std::max(TTF_FontHeight(face), at.y + at.h), 32, SDL_PIXELFORMAT_RGBA32);
            const bool drawn = cell && SDL_SoftStretchLinear(strike, nullptr, cell, &at) == 0;
            SDL_FreeSurface(strike);
            if (!drawn && cell) {
                SDL_FreeSurface(cell);
                cell = nullptr;
            }
            coloured = cell != nullptr;
            return cell;
        }
        case Source::Box: {
            // The outline of a box a little narrower than the cell, over the middle of the line.
            const int width = std::max(3, static_cast<int>(*advance));
            const int height = std::max(3, TTF_FontHeight(AtSize(pixels)));
            SDL_Surface* box =
                SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
            if (!box) return nullptr;
            SDL_FillRect(box, nullptr, SDL_MapRGBA(box->format, 255, 255, 255, 0));
            const int line = std::max(1, pixels / 16), inset = std::max(1, width / 8);
            const SDL_Rect outline{inset, height / 5, width - 2 * inset,
                                   std::max(line * 2 + 1, height * 3 / 5)};
            const Uint32 ink = SDL_MapRGBA(box->format, 255, 255, 255, 255);
            const SDL_Rect edges[] = {
                {outline.x, outline.y, outline.w, line},
                {outline.x, outline.y + outline.h - line, outline.w, line},
                {outline.x, outline.y, line, outline.h},
                {outline.x + outline.w - line, outline.y, line, outline.h},
            };
            for (const SDL_Rect& edge : edges) SDL_FillRect(box, &edge, ink);
            return box;
        }
    }
    return nullptr;
}

namespace {
// The file and face OpenDefault opens.
std::pair<std::filesystem::path, int> DefaultFace(const std::string& overridePath) {
    if (!overridePath.empty()) return {overridePath, 0};
    for (const char* candidate : kCjkCandidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec))
            return {candidate, kSimplifiedChineseFace};
    }
    throw RenderError(std::string("no CJK font found (looked for ") + kCjkCandidates[0] +
                      "; install fonts-noto-cjk or set FontFile)");
}
}  // namespace

std::shared_ptr<FontLibrary> FontLibrary::OpenDefault(const std::string& overridePath) {
    const auto [file, face] = DefaultFace(overridePath);
    return InUseOrOpen(file, face);
}

std::shared_ptr<FontLibrary> FontLibrary::OpenDefaultOfItsOwn(const std::string& overridePath) {
    const auto [file, face] = DefaultFace(overridePath);
    return std::make_shared<FontLibrary>(file, face);
}

// The face is shared by all sizes: a returned pointer has the requested size only until a call
// with another one.
_TTF_Font* FontLibrary::AtSize(int pixels) {
    pixels = std::clamp(pixels, 1, 512);
    if (pixels != size_) {
        if (TTF_SetFontSize(face_, pixels) != 0)
            throw RenderError("cannot set font " + file_.string() + " to " +
                              std::to_string(pixels) + " px: " + TTF_GetError());
        // Recorded only after success, so a failed change is tried again on the next call.
        size_ = pixels;
    }
    return face_;
}

std::optional<float> FontLibrary::Advance(int pixels, char32_t codePoint) {
    const std::uint64_t key = KeyOf(std::clamp(pixels, 1, 512), codePoint);
    auto it = advances_.find(key);
    if (it == advances_.end()) {
        float advance = -1;
        int metric = 0;
        switch (SourceOf(codePoint)) {
            case Source::Nothing:
                break;
            case Source::Face:
                if (TTF_GlyphMetrics32(AtSize(pixels), codePoint, nullptr, nullptr, nullptr,
                                       nullptr, &metric) == 0)
                    advance = static_cast<float>(metric);
                break;
            case Source::Emoji:
                if (TTF_GlyphMetrics32(emoji_, codePoint, nullptr, nullptr, nullptr, nullptr,
                                       &metric) == 0)
                    advance = std::round(static_cast<float>(metric) * EmojiScale(pixels));
                break;
            case Source::Box:
                advance = std::round(static_cast<float>(std::clamp(pixels, 1, 512)) * 0.6f);
                break;
        }
        it = advances_.emplace(key, advance).first;
    }
    if (it->second < 0) return std::nullopt;
    return it->second;
}

float FontLibrary::LineSkip(int pixels) {
    pixels = std::clamp(pixels, 1, 512);
    auto it = lineSkips_.find(pixels);
    if (it == lineSkips_.end())
        it = lineSkips_.emplace(pixels, static_cast<float>(TTF_FontLineSkip(AtSize(pixels)))).first;
    return it->second;
}

}  // namespace zephyl::render
