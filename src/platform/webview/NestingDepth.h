#pragma once

#include <cstddef>
#include <string_view>

namespace zephyl::webview {

// How deeply the elements of `html` nest. litehtml builds and lays its tree out by recursion,
// so a document nested deeper than a reader ever sees would exhaust the stack; and the HTML
// parser takes time in proportion to the depth for every tag, so a hostile document must be
// told from its tags in one pass first.

// From the tags alone, in one pass: an element is open from its start tag until its end tag,
// the end tag of an element around it, or the start of one that ends it as a browser would (a
// new item ends the last item of its list, a new row the last row and cell of its table, a new
// paragraph the last one when nothing is open inside it); void elements, comments and the text
// of scripts and styles count nothing. Close to what a browser builds for documents people
// write, and never below it for simple nesting.
std::size_t TagNestingDepth(std::string_view html);

// As the HTML parser builds the tree (implied elements included). Use it after
// TagNestingDepth said the document is not deep: its time grows with depth × length.
std::size_t ParsedNestingDepth(std::string_view html);

}  // namespace zephyl::webview
