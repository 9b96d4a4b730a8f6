#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

struct _TTF_Font;
struct SDL_Surface;

namespace zephyl::render {

class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one font the UI is drawn in: one face, whose pixel size is set for each use (a face per
// size would hold the whole collection's tables once per size). Chinese texts
// need a CJK face; the default is Noto Sans CJK SC from Debian's
// fonts-noto-cjk, and a setting may name another file. Emoji (and what that face lacks) come
// from Noto Color Emoji of fonts-noto-color-emoji when it is installed, in their colours and
// scaled to the size; a character no face has is drawn as a box, and only characters that are
// never seen (controls, joiners, variation selectors) are drawn as nothing.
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
    // The same font opened anew, shared with no one: for work on another thread (a library is
    // used by one thread at a time; different libraries may be used at once).
    static std::shared_ptr<FontLibrary> OpenDefaultOfItsOwn(const std::string& overridePath);

    // The face set to a size (clamped to 1…512); the same face for every size, so it is at this
    // size until the next call.
    _TTF_Font* AtSize(int pixels);
    // How far a code point moves the pen at a size; nothing for one that is never seen.
    std::optional<float> Advance(int pixels, char32_t codePoint);
    // A glyph's cell at a size, white with coverage in alpha or, `coloured`, in its own colours
    // (RGBA32, the caller frees it); nothing for a space or a character never seen.
    SDL_Surface* RenderGlyph(int pixels, char32_t codePoint, bool& coloured);
    bool HasEmoji() const { return emoji_ != nullptr; }
    float LineSkip(int pixels);
    const std::filesystem::path& File() const { return file_; }

private:
    enum class Source { Face, Emoji, Box, Nothing };
    Source SourceOf(char32_t codePoint);
    // The emoji font's one bitmap size scaled to the face's line at `pixels`.
    float EmojiScale(int pixels);

    std::filesystem::path file_;
    _TTF_Font* face_ = nullptr;
    _TTF_Font* emoji_ = nullptr;
    int size_ = 0;
    // Per size and code point; a negative advance marks a glyph the font does not have.
    std::unordered_map<std::uint64_t, float> advances_;
    std::unordered_map<int, float> lineSkips_;
};

}  // namespace zephyl::render
