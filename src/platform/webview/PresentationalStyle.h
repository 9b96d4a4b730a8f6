#pragma once

// Needs litehtml.h first; seen only by this module's sources.
#include <element.h>

namespace zephyl::webview {

// Gives the document below `root`, once parsed, the looks browsers give it beyond what litehtml
// does, as style on the elements (a style the document gives wins):
// - tables as their presentational attributes ask: `border="N"` an outset border of N pixels
//   round the table and an inset one of 1 pixel round each of its cells, `cellpadding="N"` N
//   pixels inside each cell (the table's own cells, not those of tables inside them);
// - a line break with nothing before it on its line (the second of `<br><br>`, one after a
//   block) is an empty line of its own, one line high.
// Answers whether anything changed, after which the styles must be read again.
bool ApplyPresentationalStyle(const litehtml::element::ptr& root);

// Adds `declarations` after the element's own style, where they override it (and, important, any
// style of the document's); its styles must be read again.
void ImposeStyle(const litehtml::element::ptr& element, const char* declarations);

}  // namespace zephyl::webview
