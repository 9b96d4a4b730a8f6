#pragma once

#include "platform/engine/Geometry.h"

namespace zephyl::ui {

// One pointer event as a handler sees it. Positions are screen pixels from the
// bottom-left corner, y upwards.
struct PointerEvent {
    int pointerId = 0;
    engine::Vec2 position;
    engine::Vec2 pressPosition;
    // The pointer's movement since the previous event of this pointer.
    engine::Vec2 delta;
    // 2 for the second press of a double click, 3 for a triple click, else 1.
    int clickCount = 1;
};

// Components take pointer events by implementing these. The input system
// gives each event to the first active component, from the element hit
// upwards through its ancestors, that implements the event's interface.

class PressHandler {
public:
    virtual ~PressHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
};

// A press and a release over the same click handler, with no drag between.
class ClickHandler {
public:
    virtual ~ClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

// A drag begins once the pressed pointer has moved the drag threshold away
// from where it was pressed (at the first movement for handlers that do not
// use the threshold). Once a drag began, the press no longer clicks.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
    virtual bool UsesDragThreshold() const { return true; }
};

}  // namespace zephyl::ui
