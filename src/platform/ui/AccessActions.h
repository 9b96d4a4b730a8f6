#pragma once

#include "platform/ui/AccessibilityTree.h"

namespace zephyl::engine {
class Element;
}

namespace zephyl::ui {

class UiSystem;

// Does to a node's element what the action names, as a user's finger would: a button is pressed,
// a toggle flipped (a radio only turned on), a text field given the focus, a slider moved by a
// tenth of its range, a wheel by one item, a list or a web view by most of its height. Answers
// false when the element cannot do it now (it takes no input, or has no such action).
bool PerformAccessAction(UiSystem& ui, engine::Element& element, AccessAction action);

}  // namespace zephyl::ui
