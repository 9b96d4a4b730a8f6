#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

struct _TTF_Font;

namespace zephyl::render {

class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one font the UI is drawn in, opened once per pixel size. Chinese texts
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
    // when one is given. Throws RenderError naming what was looked for.
    static std::unique_ptr<FontLibrary> OpenDefault(const std::string& overridePath);

    _TTF_Font* AtSize(int pixels);
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    int faceIndex_;
    std::map<int, _TTF_Font*> sizes_;
    bool ownsInit_ = false;
};

}  // namespace zephyl::render
