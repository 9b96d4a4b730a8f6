/*
 * Turns colour-tagged text into runs in one forward scan. The scan jumps from one '<' to the next
 * while literalStart marks the first character not yet emitted; a recognised tag flushes the text
 * before it, then changes the stack of open colours.
 */
#include "platform/ui/RichText.h"

#include "platform/engine/HexColor.h"

namespace zephyl::ui {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// Skipping empty text and extending a last run of equal colour keeps the result minimal: an empty
// colour pair between "a" and "b" yields the single run "ab".
void Append(std::vector<TextRun>& runs, std::string_view text, engine::Color color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text += text;
    } else {
        runs.push_back({std::string(text), color});
    }
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, engine::Color base) {
    std::vector<TextRun> runs;
    std::vector<engine::Color> open;  // colours of the tags still open, innermost last
    std::size_t literalStart = 0;
    std::size_t pos = 0;
    // Reads the stack at the moment of the call, so text must be flushed before a tag pushes or
    // pops its colour.
    auto current = [&] { return open.empty() ? base : open.back(); };
    auto flushUpTo = [&](std::size_t end) {
        Append(runs, text.substr(literalStart, end - literalStart), current());
    };

    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        const std::string_view rest = text.substr(pos);
        if (rest.starts_with(kClose) && !open.empty()) {
            flushUpTo(pos);
            open.pop_back();
            pos += kClose.size();
            literalStart = pos;
            continue;
        }
        if (rest.starts_with(kOpen)) {
            const std::size_t end = rest.find('>');
            if (end != std::string_view::npos) {
                // For "<color=#FF0000>", end is 14 and the 7 characters after the prefix are
                // parsed.
                if (std::optional<engine::Color> color =
                        engine::ParseHexColor(rest.substr(kOpen.size(), end - kOpen.size()))) {
                    flushUpTo(pos);
                    open.push_back(*color);
                    pos += end + 1;
                    literalStart = pos;
                    continue;
                }
            }
        }
        ++pos;  // not a tag we know: its characters are text
    }
    flushUpTo(text.size());
    return runs;
}

}  // namespace zephyl::ui
