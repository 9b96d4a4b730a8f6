#pragma once

#include <optional>
#include <string>

#include "platform/engine/Geometry.h"

namespace zephyl::engine {
class Element;
}

namespace zephyl::flow {

class FlowDriver;

// Where a finger would touch an element: the centre of its visible part, if
// hit-testing there lands on the element or something inside it.
struct Touch {
    std::optional<engine::Vec2> point;
    std::string problem;  // why it cannot be touched
};

Touch TouchPoint(FlowDriver& driver, const engine::Element& element);

// A press and a release one frame apart, each in its own frame.
void TapAt(FlowDriver& driver, engine::Vec2 point);
// A finger put down and left there (its own finger, so taps meanwhile do not lift it), and lifted
// again, each followed by a frame. A second press before the release lifts the first finger.
void PressAt(FlowDriver& driver, engine::Vec2 point);
void ReleaseAt(FlowDriver& driver, engine::Vec2 point);
// Press, then `steps` moves one frame apart covering `by` screen pixels, then
// the release in the frame after.
void DragFrom(FlowDriver& driver, engine::Vec2 from, engine::Vec2 by, int steps);

// Screen pixels per unit of the canvas the element is drawn on.
float PixelsPerUnit(const engine::Element& element);
// The element's path from the top of the tree, for messages.
std::string PathOf(const engine::Element& element);

}  // namespace zephyl::flow
