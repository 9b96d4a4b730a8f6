#pragma once

#include <string>

#include "platform/engine/Geometry.h"

namespace zephyl::engine {
class Element;
}

namespace zephyl::ui {

class UiSystem;

// Whether an element can be seen: it is active, not being destroyed, under
// an enabled canvas, and some of its rect lies on the screen inside every
// clipping element above it. An element of zero width or height counts by
// its centre point. Covering by other elements is not considered.
struct Visibility {
    bool visible = false;
    engine::Rect area;    // the part on the screen, in screen pixels
    engine::Vec2 centre;  // the middle of that part: where a finger would touch it
    std::string reason;   // why it cannot be seen, when it cannot
};

Visibility CheckVisibility(UiSystem& ui, const engine::Element& element);

}  // namespace zephyl::ui
