#pragma once

#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/RichText.h"

namespace zephyl::ui {

class VertexBuffer;

// What a text asks of the font library: lay out its runs in a rect and add
// one textured quad per glyph (colour from its run, texture coordinates into
// the shaper's glyph atlas). The renderer provides it; see UiSystem.
class TextShaper {
public:
    struct Request {
        const std::vector<TextRun>& runs;
        int fontSize;
        Alignment alignment;
        engine::Rect rect;  // in the text element's own space
    };

    virtual ~TextShaper() = default;
    virtual void Shape(const Request& request, VertexBuffer& out) = 0;
};

}  // namespace zephyl::ui
