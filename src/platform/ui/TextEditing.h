#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace zephyl::ui {

// The caret and the other end of the selection in a text being edited, both counted in
// characters (code points), never in bytes, so no edit can split a character. Empty when both
// ends meet: the caret alone.
struct TextSelection {
    std::size_t anchor = 0;
    std::size_t caret = 0;

    std::size_t Start() const { return std::min(anchor, caret); }
    std::size_t End() const { return std::max(anchor, caret); }
    bool Empty() const { return anchor == caret; }
    friend bool operator==(const TextSelection&, const TextSelection&) = default;
};

// How the caret moves on a key: one character either way, or to either end of the text.
enum class CaretStep { Left, Right, Home, End };

// Both ends kept within a text of `length` characters.
TextSelection ClampSelection(TextSelection selection, std::size_t length);
// The caret moved by the step in a text of `length` characters. With `extend` the anchor stays,
// otherwise the selection collapses; a selection collapses to its own edge on Left and Right.
TextSelection StepCaret(TextSelection selection, CaretStep step, std::size_t length, bool extend);
// The word around the character at `index`, as a double click takes it: a run of letters and
// digits, a run of Chinese (or other CJK) characters, a run of white space, or one mark.
TextSelection WordAt(std::string_view text, std::size_t index);

// The characters from `from` to `to` (indices in characters, clamped).
std::string_view CharacterSlice(std::string_view text, std::size_t from, std::size_t to);
// The text with the selection's characters replaced by `insert`.
std::string ReplaceSelection(std::string_view text, TextSelection selection,
                             std::string_view insert);

}  // namespace zephyl::ui
