#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

struct _TTF_Font;

namespace zephyl::render {

class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one font the UI is drawn in: one face, whose pixel size is set for each use (a face per
// size would hold the whole collection's tables once per size). Chinese texts
// need a CJK face; the default is Noto Sans CJK SC from Debian's
// fonts-noto-cjk, and a setting may name another file.
class FontLibrary {
public:
    // Throws RenderError with one line when the file cannot be opened.
    explicit FontLibrary(std::filesystem::path fontFile, int faceIndex = 0);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The installed CJK font and its Simplified Chinese face, or the override
    // when one is given. Throws RenderError naming what was looked for. While a library of the
    // same file and face is in use, that one is handed out again: the UI, its web views and the
    // screenshots share one face, which holds some 2 MiB of the font's tables; they all draw on
    // one thread, as a library must be used.
    static std::shared_ptr<FontLibrary> OpenDefault(const std::string& overridePath);

    // The face set to a size (clamped to 1…512); the same face for every size, so it is at this
    // size until the next call.
    _TTF_Font* AtSize(int pixels);
    // How far a code point moves the pen at a size; nothing when the font has no glyph for it.
    std::optional<float> Advance(int pixels, char32_t codePoint);
    float LineSkip(int pixels);
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    _TTF_Font* face_ = nullptr;
    int size_ = 0;
    // Per size and code point; a negative advance marks a glyph the font does not have.
    std::unordered_map<std::uint64_t, float> advances_;
    std::unordered_map<int, float> lineSkips_;
    bool ownsInit_ = false;
};

}  // namespace zephyl::render
