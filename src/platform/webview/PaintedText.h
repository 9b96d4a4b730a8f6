#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace zephyl::webview {

// The texts of a document's painted words, packed one after another in blocks that never move
// until cleared, so that each item of the painting views its own: a string apiece would take the
// allocator's share of each of a long article's hundred thousand lines on top of its text.
class PaintedText {
public:
    // A copy of `text`, the last text kept.
    std::string_view Keep(std::string_view text);
    // `last` (the last text kept) with `more` after it, kept in its place.
    std::string_view Extend(std::string_view last, std::string_view more);
    // `text` kept instead of `last`, the last text kept, in its place.
    std::string_view Replace(std::string_view last, std::string_view text);
    // Lets go of every text kept: what viewed them is gone (the painting laid out again).
    void Clear();

private:
    static constexpr std::size_t kBlockBytes = 64 * 1024;
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };
    // Room for `bytes` more at the end of the last block, a new block when it has not.
    char* Room(std::size_t bytes);
    std::vector<Block> blocks_;
    std::size_t used_ = 0;  // of the last block
};

}  // namespace zephyl::webview
