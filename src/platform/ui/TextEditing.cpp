/*
 * Works out caret moves, word selection and replacement for a text being edited, without keeping
 * any state. Selections count characters while the text is UTF-8 bytes, so the functions that cut
 * text convert to byte offsets first, and WordAt classifies one character at a time to keep its
 * indices in characters.
 */
#include "platform/ui/TextEditing.h"

#include <vector>

#include "platform/ui/Utf8.h"

namespace zephyl::ui {

namespace {

enum class CharacterClass { Word, Cjk, Space, Mark };

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3040 && c <= 0x30FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

CharacterClass ClassOf(char32_t c) {
    // Tested first, because these characters would also pass the otherLetter test below and merge
    // with neighbouring letters into one word.
    if (IsCjk(c)) return CharacterClass::Cjk;
    // 0x3000 has to be caught here, as the ranges below would make it a Mark. A line break is not
    // listed and does become a Mark.
    if (c == ' ' || c == '\t' || c == 0x3000) return CharacterClass::Space;
    const bool asciiWord =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    // Letters of other scripts (accented Latin, Cyrillic, …) belong to words too; CJK
    // punctuation and the full-width forms' marks do not.
    const bool otherLetter = c >= 0xC0 && !(c >= 0x2000 && c <= 0x2BFF) &&
                             !(c >= 0x3000 && c <= 0x303F) && !(c >= 0xFE30 && c <= 0xFE4F) &&
                             !(c >= 0xFF00 && c <= 0xFF0F) && !(c >= 0xFF1A && c <= 0xFF20) &&
                             !(c >= 0xFF3B && c <= 0xFF40) && !(c >= 0xFF5B && c <= 0xFF65);
    return asciiWord || otherLetter ? CharacterClass::Word : CharacterClass::Mark;
}

}  // namespace

TextSelection ClampSelection(TextSelection selection, std::size_t length) {
    return {std::min(selection.anchor, length), std::min(selection.caret, length)};
}

TextSelection StepCaret(TextSelection selection, CaretStep step, std::size_t length, bool extend) {
    // The text may have become shorter since the selection was made, so both ends are brought
    // inside it before the caret moves.
    selection = ClampSelection(selection, length);
    std::size_t caret = selection.caret;
    switch (step) {
        case CaretStep::Left:
            if (!extend && !selection.Empty())
                caret = selection.Start();
            else if (caret > 0)
                --caret;
            break;
        case CaretStep::Right:
            if (!extend && !selection.Empty())
                caret = selection.End();
            else if (caret < length)
                ++caret;
            break;
        case CaretStep::Home:
            caret = 0;
            break;
        case CaretStep::End:
            caret = length;
            break;
    }
    // With anchor 2 and caret 5, Left gives 2 and 2, while Left with extend gives 2 and 4.
    return {extend ? selection.anchor : caret, caret};
}

TextSelection WordAt(std::string_view text, std::size_t index) {
    std::vector<CharacterClass> classes;
    for (std::size_t pos = 0; pos < text.size(); pos += CharacterLength(text, pos))
        classes.push_back(ClassOf(CodePointAt(text, pos)));
    if (classes.empty()) return {};
    // A click past the last character takes the word before it.
    index = std::min(index, classes.size() - 1);
    const CharacterClass kind = classes[index];
    // Marks do not form runs: in "!!" only the one at the index is taken.
    if (kind == CharacterClass::Mark) return {index, index + 1};
    // In "ab, cd" index 4 grows to 4 to 6, stopped by the space before it and the end of the text.
    std::size_t start = index, end = index + 1;
    while (start > 0 && classes[start - 1] == kind) --start;
    while (end < classes.size() && classes[end] == kind) ++end;
    return {start, end};
}

std::string_view CharacterSlice(std::string_view text, std::size_t from, std::size_t to) {
    const std::size_t begin = ByteOffsetOfCharacter(text, from);
    // A `to` before `from` gives an empty slice; without the max the unsigned subtraction below
    // would wrap around.
    const std::size_t end = ByteOffsetOfCharacter(text, std::max(from, to));
    return text.substr(begin, end - begin);
}

std::string ReplaceSelection(std::string_view text, TextSelection selection,
                             std::string_view insert) {
    // Start and End make the direction of the selection irrelevant: "abcd" with anchor 3, caret 1
    // and insert "X" becomes "aXd". An empty selection removes nothing and inserts at the caret.
    const std::size_t begin = ByteOffsetOfCharacter(text, selection.Start());
    const std::size_t end = ByteOffsetOfCharacter(text, selection.End());
    std::string result(text.substr(0, begin));
    result += insert;
    result += text.substr(end);
    return result;
}

}  // namespace zephyl::ui
