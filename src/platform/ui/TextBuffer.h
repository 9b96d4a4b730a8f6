#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zephyl::ui {

// A text being edited, in characters as Utf8.h counts them. It keeps its length, and remembers
// where the last character it looked up starts, so that an editor working around its caret finds
// byte offsets by walking from there: an edit costs the same in a long text as in a short one.
class TextBuffer {
public:
    const std::string& Str() const { return text_; }
    std::size_t Length() const { return length_; }
    void Assign(std::string text);

    // The byte where the character numbered `index` starts; the text's size past the end.
    std::size_t ByteOffset(std::size_t index) const;
    // The characters from `from` to `to` (clamped; empty when `to` comes first).
    std::string_view Slice(std::size_t from, std::size_t to) const;
    // The characters from `from` to `to` replaced by `insert`; answers whether the text changed.
    bool Replace(std::size_t from, std::size_t to, std::string_view insert);

private:
    std::string text_;
    std::size_t length_ = 0;
    // A character whose start is known: its number and its byte.
    mutable std::size_t markIndex_ = 0;
    mutable std::size_t markByte_ = 0;
};

}  // namespace zephyl::ui
