#pragma once

// Needs litehtml.h first; seen only by this module's sources.
#include <element.h>

#include <cstddef>

#include "platform/webview/HtmlEngine.h"

namespace zephyl::webview {

// litehtml lays the cells of a table out three times (at their narrowest, at their widest, and
// at the width they get) and a box that shrinks to fit its content twice (to measure it, then at
// that width), each time with everything inside them: the work multiplies with every such box
// nested in another (twenty tables deep take minutes). A table's grid of rows × columns costs
// its share on every layout of the table, and an element deep inside plain blocks looks through
// all of them for the floats beside each of its lines. That work is counted here in steps of
// about ten nanoseconds, and held to a budget by laying the boxes nested too deeply out as plain
// blocks.

// How a document's layout work was bounded.
struct LayoutBound {
    // How deeply tables, floats, inline blocks and boxes placed absolutely nest as such; deeper
    // ones are laid out as plain blocks (their content in order, each below the one before).
    std::size_t boxNesting = 0;
    // The most steps laying the document out can take at that nesting.
    std::size_t work = 0;
    // False when even with every such box laid out as a plain block the work is over the budget.
    bool fits = true;
};

// Lowers the nesting of the boxes that multiply layout work, from `limits.maxBoxNesting`, until
// the work of laying out the document below `root` (styled) is within `limits.workSteps`, and
// lays the boxes nested deeper out as plain blocks: style on the elements that overrides the
// document's own, read again. Boxes laid out plainly before stay so. Done before litehtml builds
// the document's tables (as it initialises the root), it also keeps the grids of the tables
// beyond the nesting from being built at all.
LayoutBound BoundLayoutWork(const litehtml::element::ptr& root, const LayoutLimits& limits);

// Holds every cell's row and column span to what browsers allow (1 to 65534 rows, 1 to 1000
// columns; anything else, a negative span or none that reads as a number, is 1), before
// litehtml builds the tables: it would make a grid as wide as any span asks and reads past its
// rows and columns for a span below 1.
void HoldTableSpans(const litehtml::element::ptr& root);

}  // namespace zephyl::webview
