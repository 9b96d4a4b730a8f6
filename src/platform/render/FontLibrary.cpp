/*
 * Opens a font through SDL_ttf and answers questions about its glyph widths and line height at a
 * given pixel size. OpenDefault picks the file and shares one library among the users of the same
 * file and face. Each library holds a single face that AtSize resizes on demand, and the
 * measurements are cached by size so that repeated layout need not resize it. Sizes are clamped to
 * 1 to 512 throughout.
 */
#include "platform/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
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

// The size fills the high 32 bits and the code point the low 32, so pairs cannot collide: size 16
// with U+0041 gives 0x1000000041.
std::uint64_t KeyOf(int pixels, char32_t codePoint) {
    return (static_cast<std::uint64_t>(pixels) << 32) | codePoint;
}

std::shared_ptr<FontLibrary> InUseOrOpen(const std::filesystem::path& file, int faceIndex) {
    static std::mutex mutex;
    static std::map<std::pair<std::filesystem::path, int>, std::weak_ptr<FontLibrary>> inUse;
    // Held while the font opens too, so that two threads asking for the same font cannot each open
    // it. It guards this map, not the use of the library returned.
    const std::lock_guard lock(mutex);
    // A weak pointer lets the font close with its last user; a later request finds the slot
    // expired and opens it again.
    std::weak_ptr<FontLibrary>& slot = inUse[{file, faceIndex}];
    if (std::shared_ptr<FontLibrary> open = slot.lock()) return open;
    auto opened = std::make_shared<FontLibrary>(file, faceIndex);
    slot = opened;
    return opened;
}
}  // namespace

FontLibrary::FontLibrary(std::filesystem::path fontFile, int faceIndex)
    : file_(std::move(fontFile)) {
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0)
            throw RenderError(std::string("cannot start the font library: ") + TTF_GetError());
        ownsInit_ = true;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file_, ec))
        throw RenderError("font file " + file_.string() + " does not exist");
    // Fails here, with the file named, rather than in the middle of a frame.
    face_ = TTF_OpenFontIndex(file_.c_str(), kFirstSize, faceIndex);
    if (!face_) {
        // The reason is copied before TTF_Quit runs. The destructor is not called when a
        // constructor throws, so the started library is given back here.
        const std::string reason = TTF_GetError();
        if (ownsInit_) TTF_Quit();
        throw RenderError("cannot open font " + file_.string() + ": " + reason);
    }
    size_ = kFirstSize;
}

FontLibrary::~FontLibrary() {
    TTF_CloseFont(face_);
    if (ownsInit_) TTF_Quit();
}

std::shared_ptr<FontLibrary> FontLibrary::OpenDefault(const std::string& overridePath) {
    if (!overridePath.empty()) return InUseOrOpen(overridePath, 0);
    for (const char* candidate : kCjkCandidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec))
            return InUseOrOpen(candidate, kSimplifiedChineseFace);
    }
    throw RenderError(std::string("no CJK font found (looked for ") + kCjkCandidates[0] +
                      "; install fonts-noto-cjk or set FontFile)");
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
    // Clamped before the key is made, so 600 and 512 pixels share one entry.
    const std::uint64_t key = KeyOf(std::clamp(pixels, 1, 512), codePoint);
    auto it = advances_.find(key);
    if (it == advances_.end()) {
        TTF_Font* font = AtSize(pixels);
        int advance = 0;
        const bool drawn =
            TTF_GlyphIsProvided32(font, codePoint) != 0 &&
            TTF_GlyphMetrics32(font, codePoint, nullptr, nullptr, nullptr, nullptr, &advance) == 0;
        // -1 remembers that the font cannot supply the glyph, which spares asking again. Zero
        // stays a real width, as combining marks may have it.
        it = advances_.emplace(key, drawn ? static_cast<float>(advance) : -1.0f).first;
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
