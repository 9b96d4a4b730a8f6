#pragma once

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
    struct Request {
        const std::vector<TextRun>& runs;
        int fontSize;
        Alignment alignment;
        engine::Rect rect;  // in the text element's own space
        // Lines that do not fit the rect's height are left out and the last shown one ends in
        // "…"; otherwise a text runs on past its rect.
        bool ellipsis = false;
    };

    // Where a caret stands before a character: the bottom of its line at the character's left
    // edge, and the line's height, in the text element's own space.
    struct CaretStop {
        engine::Vec2 bottom;
        float height = 0;
        friend bool operator==(const CaretStop&, const CaretStop&) = default;
    };

    virtual ~TextShaper() = default;
    virtual void Shape(const Request& request, VertexBuffer& out) = 0;
    // One stop before each character (code point) of the runs and one after the last, as the
    // text is laid out by Shape.
    virtual std::vector<CaretStop> CaretStops(const Request& request) = 0;
};

}  // namespace zephyl::ui
