#pragma once

// Needs litehtml.h first; seen only by this module's sources.
#include <element.h>

namespace zephyl::webview {

// Gives the tables below `root` the looks their presentational attributes ask for, as browsers
// map them to style: `border="N"` an outset border of N pixels round the table and an inset one
// of 1 pixel round each of its cells, `cellpadding="N"` N pixels inside each cell (the table's
// own cells, not those of tables inside them). A style the document gives wins. Answers whether
// anything changed, after which the styles must be read again.
bool ApplyTableAttributes(const litehtml::element::ptr& root);

}  // namespace zephyl::webview
