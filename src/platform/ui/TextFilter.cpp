#include "platform/ui/TextFilter.h"

#include "platform/ui/Utf8.h"

namespace zephyl::ui {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsAsciiLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// Whether one character fits between the text before it (the field's, then what was taken of the
// same input) and the text after it.
bool Fits(std::string_view ch, std::string_view before, std::string_view taken,
          std::string_view after, TextContentType type) {
    if (ch == "\n" || ch == "\r") return false;
    const char c = ch.size() == 1 ? ch[0] : '\0';
    // A minus sign starts the number: nothing goes before it, and it goes only first.
    const bool first = before.empty() && taken.empty();
    const bool beforeMinus = first && after.starts_with('-');
    const bool minusFits = c == '-' && first && !after.starts_with('-');
    switch (type) {
        case TextContentType::Standard:
            return true;
        case TextContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case TextContentType::IntegerNumber:
            return (IsDigit(c) && !beforeMinus) || minusFits;
        case TextContentType::DecimalNumber:
            return ((IsDigit(c) || c == '.') && !beforeMinus &&
                    (c != '.' || (before.find('.') == std::string_view::npos &&
                                  taken.find('.') == std::string_view::npos &&
                                  after.find('.') == std::string_view::npos))) ||
                   minusFits;
    }
    return false;
}

}  // namespace

std::string AcceptedText(std::string_view incoming, std::string_view before, std::string_view after,
                         TextContentType type, int limit) {
    std::string taken;
    // Counted only against a limit: a field without one may hold a long text.
    std::size_t count = limit > 0 ? CharacterCount(before) + CharacterCount(after) : 0;
    for (std::size_t pos = 0; pos < incoming.size();) {
        const std::size_t length = CharacterLength(incoming, pos);
        const std::string_view ch = incoming.substr(pos, length);
        pos += length;
        if (limit > 0 && count >= static_cast<std::size_t>(limit)) break;
        if (!Fits(ch, before, taken, after, type)) continue;
        taken += ch;
        ++count;
    }
    return taken;
}

}  // namespace zephyl::ui
