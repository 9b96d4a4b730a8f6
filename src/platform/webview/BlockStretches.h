#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephyl::webview {

// A long document cut, in its source, into stretches of the blocks at its top level (those of
// its body, or of the one element that wraps them all, however deeply such wrappers nest), so
// that each stretch may be laid out as a document of its own: everything before the first block
// (the head with its style, the wrappers' opening tags) and everything after the last, with the
// stretch's blocks between. Each stretch after the first starts with the last block of the one
// before it laid out again, its lead: the first block of the stretch is placed after it as it
// would be in the whole document (its margin collapsed with the lead's), and the lead shows
// where the stretch lies in the whole. The lead is two blocks where there are: litehtml lays a
// block out after a table otherwise than after nothing, and the block after it follows that.
struct BlockStretches {
    static constexpr std::size_t kLeads = 2;
    struct Stretch {
        std::size_t lead = 0;   // where the lead starts (the stretch's own start for the first)
        std::size_t begin = 0;  // where its own blocks start
        std::size_t end = 0;    // where they end
        std::size_t leads = 0;  // how many blocks the lead is
    };
    std::size_t prefixEnd = 0;    // the source before the first block
    std::size_t suffixBegin = 0;  // and after the last
    std::vector<Stretch> stretches;
    // How many single elements wrap the blocks inside the body.
    std::size_t wrappers = 0;
    // The content of the head's last <meta name="viewport">, as the whole document would read it.
    std::optional<std::string> viewport;
};

// Cuts `html` into stretches of at least `bytes` each (but for the last), at the starts of plain
// blocks (paragraphs, headings, lists, tables, `<pre>`, divisions and the like, written in the
// source) with nothing but white space and comments between them. None, so that the document is
// laid out whole, when it has fewer than two stretches or when its blocks would not lay out as
// they do in the whole: a style or a meta element anywhere but in the head, or a style that
// selects elements by their siblings (`:first-child`, `+`, `~` and the like).
std::optional<BlockStretches> FindBlockStretches(std::string_view html, std::size_t bytes);

}  // namespace zephyl::webview
