#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/RichText.h"

namespace zephyl::ui {

class VertexBuffer;

// What a text asks of the font library: lay out its runs in a rect and add
// one textured quad per glyph (colour from its run, texture coordinates into
// the shaper's glyph atlas), and tell where a caret stands between glyphs. The
// renderer provides it; see UiSystem.
class TextShaper {
public:
    // What a shaper keeps of one text's layout between requests, so that the next request for
    // the same text (the same string measured again, or an edit of it) lays out only what
    // changed. The text owns it; a shaper reads only a memo it made itself.
    class Memo {
    public:
        virtual ~Memo() = default;
    };

    struct Request {
        const std::vector<TextRun>& runs;
        int fontSize;
        Alignment alignment;
        engine::Rect rect;  // in the text element's own space
        // Lines that do not fit the rect's height are left out and the last shown one ends in
        // "…"; otherwise a text runs on past its rect.
        bool ellipsis = false;
        // The part of the text's space that can be seen; Shape may leave out the lines wholly
        // outside it. None: every line.
        std::optional<engine::Rect> visible = std::nullopt;
        // Where the shaper keeps this text's layout for its next request; none: laid out afresh.
        std::unique_ptr<Memo>* memo = nullptr;
        // With a memo, a number the text changes whenever its runs change, so that a layout kept
        // at the same number is known to be of these runs without comparing them; 0: compared.
        std::uint64_t revision = 0;
        // Added after every glyph (as CSS's letter-spacing); a word joiner (U+2060) holds the
        // glyphs either side of it together, carrying the spacing of the first over to the second.
        float letterSpacing = 0;
    };

    // Where a caret stands before a character: the bottom of its line at the character's left
    // edge, and the line's height, in the text element's own space.
    struct CaretStop {
        engine::Vec2 bottom;
        float height = 0;
        friend bool operator==(const CaretStop&, const CaretStop&) = default;
    };

    // Which lines Shape made quads for: all, or only those near the request's visible part.
    enum class Coverage { AllLines, VisibleLines };

    virtual ~TextShaper() = default;
    virtual Coverage Shape(const Request& request, VertexBuffer& out) = 0;
    // A text has one stop before each character (code point) of the runs and one after the last,
    // as it is laid out by Shape. These are the stops numbered `first` to `last`, both included
    // and both cut to the last stop: (0, SIZE_MAX) asks for all of them.
    virtual std::vector<CaretStop> CaretStops(const Request& request, std::size_t first,
                                              std::size_t last) = 0;
};

}  // namespace zephyl::ui
