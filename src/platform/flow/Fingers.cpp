/*
 * Turns taps, holds and drags into pointer events on the driver's input system, stepping a frame
 * after each event so that the engine runs between them. TouchPoint finds where an element can be
 * hit, or says why it cannot; the gesture functions take plain points and do no such check.
 * PressAt and ReleaseAt share a pointer number of their own, so they belong together.
 */
#include "platform/flow/Fingers.h"

#include "platform/engine/Element.h"
#include "platform/flow/FlowDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Visibility.h"

namespace zephyl::flow {

Touch TouchPoint(FlowDriver& driver, const engine::Element& element) {
    const ui::Visibility visibility = ui::CheckVisibility(driver.Ui(), element);
    if (!visibility.visible) return {std::nullopt, "not visible: " + visibility.reason};
    const engine::Element* hit = driver.Ui().Drawing().HitTest(visibility.centre);
    if (!hit) return {std::nullopt, "nothing at its centre takes a tap"};
    // A hit on a descendant counts, as when a label lies over its button's centre.
    if (hit != &element && !hit->IsDescendantOf(element))
        return {std::nullopt, "its centre is covered by '" + PathOf(*hit) + "'"};
    return {visibility.centre, {}};
}

void TapAt(FlowDriver& driver, engine::Vec2 point) {
    driver.Ui().Input().PointerDown(point);
    driver.StepFrame();
    driver.Ui().Input().PointerUp(point);
    driver.StepFrame();
}

namespace {
// The pointer of a held finger: taps and drags use the first one.
constexpr int kHeldFinger = 1;
}  // namespace

void PressAt(FlowDriver& driver, engine::Vec2 point) {
    driver.Ui().Input().PointerDown(point, kHeldFinger);
    driver.StepFrame();
}

void ReleaseAt(FlowDriver& driver, engine::Vec2 point) {
    driver.Ui().Input().PointerUp(point, kHeldFinger);
    driver.StepFrame();
}

// With steps 4 and by (100, 0) the moves land 25, 50, 75 and 100 pixels along, and the drag takes
// 6 frames in all. With steps 0 the loop is skipped, so nothing is divided by zero.
void DragFrom(FlowDriver& driver, engine::Vec2 from, engine::Vec2 by, int steps) {
    ui::InputSystem& input = driver.Ui().Input();
    input.PointerDown(from);
    driver.StepFrame();
    for (int i = 1; i <= steps; ++i) {
        input.PointerMove(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
        driver.StepFrame();
    }
    input.PointerUp(from + by);
    driver.StepFrame();
}

// The walk goes on to the top, so the outermost of nested canvases gives the scale; without a
// canvas it is 1.
float PixelsPerUnit(const engine::Element& element) {
    const ui::Canvas* root = nullptr;
    for (const engine::Element* e = &element; e; e = e->Parent())
        if (const auto* canvas = e->GetComponent<ui::Canvas>()) root = canvas;
    return root ? root->ScaleFactor() : 1.0f;
}

std::string PathOf(const engine::Element& element) {
    const engine::Element* top = &element;
    while (top->Parent()) top = top->Parent();
    return element.PathFrom(*top);
}

}  // namespace zephyl::flow
