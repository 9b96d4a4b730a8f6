#include "platform/ui/TextBuffer.h"

#include <algorithm>

#include "platform/ui/Utf8.h"

namespace zephyl::ui {

namespace {

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Where the character that ends at `pos` (a character's start, above 0) starts. Every byte that
// does not continue a sequence starts a character, so the one before `pos` starts at the nearest
// such byte when its sequence ends exactly at `pos`, and otherwise is a stray byte of its own.
std::size_t PreviousStart(std::string_view text, std::size_t pos) {
    std::size_t lead = pos - 1;
    while (lead > 0 && pos - lead < 4 && IsContinuation(text[lead])) --lead;
    if (!IsContinuation(text[lead]) && CharacterLength(text, lead) == pos - lead) return lead;
    return pos - 1;
}

}  // namespace

void TextBuffer::Assign(std::string text) {
    text_ = std::move(text);
    length_ = CharacterCount(text_);
    markIndex_ = markByte_ = 0;
}

std::size_t TextBuffer::ByteOffset(std::size_t index) const {
    if (index >= length_) return text_.size();
    // From the nearest known start: the text's first character, the mark, or the end.
    std::size_t at = 0, byte = 0;
    const std::size_t fromMark = markIndex_ > index ? markIndex_ - index : index - markIndex_;
    if (fromMark < index) at = markIndex_, byte = markByte_;
    if (length_ - index < std::min(fromMark, index)) at = length_, byte = text_.size();
    for (; at < index; ++at) byte += CharacterLength(text_, byte);
    for (; at > index; --at) byte = PreviousStart(text_, byte);
    markIndex_ = index;
    markByte_ = byte;
    return byte;
}

std::string_view TextBuffer::Slice(std::size_t from, std::size_t to) const {
    const std::size_t begin = ByteOffset(from);
    const std::size_t end = ByteOffset(std::max(from, to));
    return std::string_view(text_).substr(begin, end - begin);
}

bool TextBuffer::Replace(std::size_t from, std::size_t to, std::string_view insert) {
    from = std::min(from, length_);
    to = std::clamp(to, from, length_);
    const std::size_t begin = ByteOffset(from);
    const std::size_t end = ByteOffset(to);
    if (std::string_view(text_).substr(begin, end - begin) == insert) return false;
    // A malformed sequence at either seam may join its new neighbours into other characters, so
    // the characters are counted again from three bytes before the edit to three after it: the
    // starts before and after that window are the same in both texts.
    std::size_t windowStart = begin, windowIndex = from;
    while (windowStart > 0 && begin - windowStart < 3) {
        windowStart = PreviousStart(text_, windowStart);
        --windowIndex;
    }
    std::size_t windowEnd = end;
    while (windowEnd < text_.size() && windowEnd - end < 3)
        windowEnd += CharacterLength(text_, windowEnd);
    const std::size_t counted =
        CharacterCount(std::string_view(text_).substr(windowStart, windowEnd - windowStart));
    text_.replace(begin, end - begin, insert);
    const std::size_t newWindowEnd = windowEnd - end + begin + insert.size();
    length_ =
        length_ - counted +
        CharacterCount(std::string_view(text_).substr(windowStart, newWindowEnd - windowStart));
    markIndex_ = windowIndex;
    markByte_ = windowStart;
    return true;
}

}  // namespace zephyl::ui
