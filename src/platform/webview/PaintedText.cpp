/*
 * Packs text by bumping an offset through a list of heap blocks and hands out views into them.
 * Keep, Extend and Replace take their bytes from Room, and used_ describes the last block alone.
 * Views stay valid until Clear frees the blocks.
 */
#include "platform/webview/PaintedText.h"

#include <algorithm>
#include <cstring>

namespace zephyl::webview {

char* PaintedText::Room(std::size_t bytes) {
    if (blocks_.empty() || blocks_.back().size - used_ < bytes) {
        const std::size_t size = std::max(kBlockBytes, bytes);
        // A text above kBlockBytes gets a block of exactly its size. Growing blocks_ moves only
        // the owning pointers, so earlier views still point at their bytes.
        blocks_.push_back({std::make_unique_for_overwrite<char[]>(size), size});
        used_ = 0;
    }
    char* at = blocks_.back().bytes.get() + used_;
    used_ += bytes;
    return at;
}

std::string_view PaintedText::Keep(std::string_view text) {
    if (text.empty()) return {};
    char* at = Room(text.size());
    std::memcpy(at, text.data(), text.size());
    return {at, text.size()};
}

std::string_view PaintedText::Extend(std::string_view last, std::string_view more) {
    if (last.empty()) return Keep(more);
    const Block& block = blocks_.back();
    // Only a text ending at the fill mark can grow where it lies.
    const bool atEnd = last.data() + last.size() == block.bytes.get() + used_;
    if (atEnd && block.size - used_ >= more.size()) {
        std::memcpy(Room(more.size()), more.data(), more.size());
        return {last.data(), last.size() + more.size()};
    }
    // Moved to a block with room for the two: the copy left behind is a line's worth at most.
    char* at = Room(last.size() + more.size());
    std::memcpy(at, last.data(), last.size());
    std::memcpy(at + last.size(), more.data(), more.size());
    return {at, last.size() + more.size()};
}

std::string_view PaintedText::Replace(std::string_view last, std::string_view text) {
    // Winding used_ back lets Keep overwrite the bytes of `last`.
    if (!last.empty() && last.data() + last.size() == blocks_.back().bytes.get() + used_)
        used_ -= last.size();
    return Keep(text);
}

void PaintedText::Clear() {
    blocks_.clear();
    used_ = 0;
}

}  // namespace zephyl::webview
