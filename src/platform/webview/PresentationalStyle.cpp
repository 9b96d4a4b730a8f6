/*
 * Rewrites the style attributes of parsed elements so that later style parsing picks up table
 * borders, cell padding and the height of empty lines. Position in the attribute decides who wins:
 * AddStyle puts declarations before the element's own, ImposeStyle after them.
 * ApplyPresentationalStyle runs the table pass, then one walk in document order that carries a
 * flag for whether the current line has content. Neither pass parses the styles again; that is
 * left to the caller.
 */
#include <litehtml.h>

// After litehtml.h, which declares what they need.
#include <el_text.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/webview/PresentationalStyle.h"

namespace zephyl::webview {

namespace {

// A whole number of pixels from an attribute ("2", "2px"); none for anything else.
std::optional<int> Pixels(const char* text) {
    if (!text) return std::nullopt;
    const std::string_view value(text);
    int pixels = 0;
    // Parsing stops at the first character that is not a digit, so "2px" gives 2, while "px" or an
    // empty text gives none. The result is capped: "250" gives 100.
    const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), pixels);
    if (error != std::errc() || pixels < 0) return std::nullopt;
    return std::min(pixels, 100);
}

// The attribute's declarations go first, so the element's own style overrides them.
void AddStyle(const litehtml::element::ptr& element, const std::string& declarations) {
    const char* style = element->get_attr("style");
    element->set_attr("style", (declarations + ";" + (style ? style : "")).c_str());
}

}  // namespace

void ImposeStyle(const litehtml::element::ptr& element, const char* declarations) {
    const char* style = element->get_attr("style");
    // The semicolon between them closes a last declaration the document left open, as in
    // "color:red".
    element->set_attr("style", (std::string(style ? style : "") + ";" + declarations).c_str());
}

namespace {

bool IsTag(const litehtml::element::ptr& element, std::string_view tag) {
    const char* name = element->get_tagName();
    return name && tag == name;
}

void StyleCells(const litehtml::element::ptr& element, const std::string& declarations) {
    for (std::size_t i = 0; i < element->get_children_count(); ++i) {
        const litehtml::element::ptr child = element->get_child(static_cast<int>(i));
        // A table inside is skipped with all it holds; select_all finds it separately, so its
        // cells follow its own attributes.
        if (IsTag(child, "table")) continue;
        if (IsTag(child, "td") || IsTag(child, "th")) AddStyle(child, declarations);
        StyleCells(child, declarations);
    }
}

bool ApplyTableAttributes(const litehtml::element::ptr& root) {
    bool changed = false;
    for (const litehtml::element::ptr& table : root->select_all("table")) {
        std::string cells;
        // A bare `border` is a border of 1.
        const char* borderText = table->get_attr("border");
        const std::optional<int> border =
            borderText && *borderText == '\0' ? std::optional<int>(1) : Pixels(borderText);
        if (border && *border > 0) {
            AddStyle(table, "border:" + std::to_string(*border) + "px outset #808080");
            cells += "border:1px inset #808080;";
        }
        // Zero counts here, unlike for the border: cellpadding="0" yields "padding:0px;", which
        // replaces the 1px cells have in the user-agent style.
        if (const std::optional<int> padding = Pixels(table->get_attr("cellpadding")))
            cells += "padding:" + std::to_string(*padding) + "px;";
        if (cells.empty()) continue;
        StyleCells(table, cells);
        changed = true;
    }
    return changed;
}

bool IsInline(litehtml::style_display display) {
    return display == litehtml::display_inline || display == litehtml::display_inline_text ||
           display == litehtml::display_inline_block;
}

// Walks the children of `parent` as they flow, `lineUsed` telling whether the current line has
// anything on it yet.
bool GiveEmptyLinesTheirHeight(const litehtml::element::ptr& parent, bool& lineUsed) {
    bool changed = false;
    for (std::size_t i = 0; i < parent->get_children_count(); ++i) {
        const litehtml::element::ptr child = parent->get_child(static_cast<int>(i));
        const litehtml::style_display display = child->get_display();
        if (display == litehtml::display_none) continue;
        // Tested before the display, since the user-agent style makes br a block. In "a<br><br>b"
        // the text sets lineUsed, the first break clears it, and the second finds it clear and
        // gets the height.
        if (child->is_break()) {
            if (!lineUsed) {
                // The line height of the user-agent style.
                AddStyle(child, "height:1.5em");
                changed = true;
            }
            lineUsed = false;
        } else if (dynamic_cast<const litehtml::el_text*>(child.get())) {
            // White space leaves the flag as it was, so a break after only spaces still counts as
            // an empty line.
            lineUsed |= !child->is_white_space();
        } else if (display == litehtml::display_inline_block || IsTag(child, "img")) {
            lineUsed = true;
        } else if (IsInline(display)) {
            // An inline element shares its parent's line, so the same flag goes in and comes back
            // changed by its content.
            changed |= GiveEmptyLinesTheirHeight(child, lineUsed);
        } else {
            // A block starts on a fresh line and what follows it starts on another, so its content
            // gets its own flag and the outer one is cleared afterwards.
            bool inside = false;
            changed |= GiveEmptyLinesTheirHeight(child, inside);
            lineUsed = false;
        }
    }
    return changed;
}

}  // namespace

bool ApplyPresentationalStyle(const litehtml::element::ptr& root) {
    bool lineUsed = false;
    const bool tables = ApplyTableAttributes(root);
    // The walk stands left of the || so that it runs even when the tables already changed
    // something.
    return GiveEmptyLinesTheirHeight(root, lineUsed) || tables;
}

}  // namespace zephyl::webview
