#pragma once

#include <cstddef>

namespace zephyl::engine {
class Element;
}

namespace zephyl::ui {

// How many ancestors the element has.
std::size_t DepthOf(const engine::Element& element);
// Whether a comes before b in a depth-first walk of the tree (an ancestor
// before its descendants, siblings in order).
bool TreeOrderLess(const engine::Element& a, const engine::Element& b);

}  // namespace zephyl::ui
