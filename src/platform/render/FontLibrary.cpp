#include "platform/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>

namespace zephyl::render {

namespace {
// Debian's fonts-noto-cjk collection; face 2 of it is Simplified Chinese.
constexpr std::array<const char*, 2> kCjkCandidates = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Medium.ttc",
};
constexpr int kSimplifiedChineseFace = 2;
}  // namespace

FontLibrary::FontLibrary(std::filesystem::path fontFile, int faceIndex)
    : file_(std::move(fontFile)), faceIndex_(faceIndex) {
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0)
            throw RenderError(std::string("cannot start the font library: ") + TTF_GetError());
        ownsInit_ = true;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file_, ec))
        throw RenderError("font file " + file_.string() + " does not exist");
    AtSize(40);  // fails here, with the file named, rather than in the middle of a frame
}

FontLibrary::~FontLibrary() {
    for (auto& [size, font] : sizes_) TTF_CloseFont(font);
    if (ownsInit_) TTF_Quit();
}

std::unique_ptr<FontLibrary> FontLibrary::OpenDefault(const std::string& overridePath) {
    if (!overridePath.empty()) return std::make_unique<FontLibrary>(overridePath, 0);
    for (const char* candidate : kCjkCandidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec))
            return std::make_unique<FontLibrary>(candidate, kSimplifiedChineseFace);
    }
    throw RenderError(std::string("no CJK font found (looked for ") + kCjkCandidates[0] +
                      "; install fonts-noto-cjk or set FontFile)");
}

_TTF_Font* FontLibrary::AtSize(int pixels) {
    pixels = std::clamp(pixels, 1, 512);
    auto it = sizes_.find(pixels);
    if (it != sizes_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(file_.c_str(), pixels, faceIndex_);
    if (!font) throw RenderError("cannot open font " + file_.string() + ": " + TTF_GetError());
    return sizes_.emplace(pixels, font).first->second;
}

}  // namespace zephyl::render
