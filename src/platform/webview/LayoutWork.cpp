#include <litehtml.h>

// After litehtml.h, which declares what they need.
#include <iterators.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/webview/LayoutWork.h"
#include "platform/webview/PresentationalStyle.h"

namespace zephyl::webview {

namespace {

constexpr std::size_t kMost = std::numeric_limits<std::size_t>::max();

std::size_t Plus(std::size_t a, std::size_t b) { return a > kMost - b ? kMost : a + b; }
std::size_t Times(std::size_t a, std::size_t b) { return b != 0 && a > kMost / b ? kMost : a * b; }

bool IsTable(litehtml::style_display display) {
    return display == litehtml::display_table || display == litehtml::display_inline_table;
}

bool IsTablePart(litehtml::style_display display) {
    switch (display) {
        case litehtml::display_table_caption:
        case litehtml::display_table_cell:
        case litehtml::display_table_column:
        case litehtml::display_table_column_group:
        case litehtml::display_table_footer_group:
        case litehtml::display_table_header_group:
        case litehtml::display_table_row:
        case litehtml::display_table_row_group:
            return true;
        default:
            return false;
    }
}

// How many times litehtml lays out what `element` holds for each layout of it.
std::size_t LayoutsInside(const litehtml::element& element) {
    if (IsTable(element.get_display())) return 3;
    const litehtml::element_position position = element.get_element_position();
    if (element.get_display() == litehtml::display_inline_block ||
        element.get_float() != litehtml::float_none ||
        position == litehtml::element_position_absolute ||
        position == litehtml::element_position_fixed)
        return 2;
    return 1;
}

std::size_t Span(const litehtml::element& cell, const char* name) {
    return static_cast<std::size_t>(std::atoi(cell.get_attr(name, "1")));
}

// Building a table's grid and walking it on each layout: rows × (columns + cells), as each cell
// placed looks at the rows above it for spans coming down. The columns are those of the widest
// row and as many again as the cells spanning rows could push along.
std::size_t GridWork(const litehtml::element::ptr& table) {
    litehtml::go_inside_table inside;
    litehtml::table_rows_selector isRow;
    litehtml::table_cells_selector isCell;
    litehtml::elements_iterator rows(table, &inside, &isRow);
    std::size_t rowCount = 0, cells = 0, widest = 0, pushed = 0;
    for (litehtml::element::ptr row = rows.next(false); row; row = rows.next(false)) {
        ++rowCount;
        std::size_t width = 0;
        litehtml::elements_iterator rowCells(row, &inside, &isCell);
        for (litehtml::element::ptr cell = rowCells.next(); cell; cell = rowCells.next(false)) {
            const std::size_t columns = Span(*cell, "colspan");
            width += columns;
            if (Span(*cell, "rowspan") > 1) pushed += columns;
        }
        cells += width;
        widest = std::max(widest, width);
    }
    return Times(rowCount, Plus(Plus(widest, pushed), cells));
}

// Laying an element out costs this many steps (a word or a space as many as ten elements, as it
// is measured against its line and placed on it), and one more for each box it looks through,
// up to the nearest one that holds the floats beside its lines (the document's body, a table
// cell, a float, an inline block, a box placed absolutely or one hiding its overflow): the
// floats are looked up afresh for every line. A step is about ten nanoseconds here.
constexpr std::size_t kElementSteps = 10;
constexpr std::size_t kWordSteps = 100;

// The work of the document at each nesting of the boxes that multiply it, from 0 to the most,
// and those boxes (with the parts of their tables) with how deeply they nest.
class WorkTally {
public:
    explicit WorkTally(std::size_t maxNesting) : work_(maxNesting + 1, 0) {}

    // `holders`: for each nesting, how far up the nearest box holding floats is from `element`.
    void Add(const litehtml::element::ptr& element, const std::vector<std::size_t>& holders) {
        const litehtml::style_display display = element->get_display();
        const std::size_t inside = LayoutsInside(*element);
        if (inside > 1) layouts_.push_back(Times(layouts_.back(), inside));
        const std::size_t depth = layouts_.size() - 1;
        const bool box = inside > 1 || IsTablePart(display);
        if (box) boxes_.emplace_back(element, depth);
        const std::size_t steps =
            display == litehtml::display_inline_text ? kWordSteps : kElementSteps;
        // At each nesting: laid out as often as the boxes around it that stay such.
        for (std::size_t nesting = 0; nesting < work_.size(); ++nesting)
            work_[nesting] = Plus(work_[nesting], Times(layouts_[std::min(nesting, depth)],
                                                        steps + holders[nesting]));
        // A table nested deeper than the most never has its grid built.
        if (IsTable(display) && depth < work_.size()) {
            const std::size_t grid = Times(GridWork(element), layouts_[depth]);
            for (std::size_t nesting = depth; nesting < work_.size(); ++nesting)
                work_[nesting] = Plus(work_[nesting], grid);
        }
        // What it holds is one box further from the boxes above; from this one, at the nestings
        // where it stays one that holds floats.
        std::vector<std::size_t> inner(holders.size());
        const bool holds = element->is_floats_holder();
        for (std::size_t nesting = 0; nesting < inner.size(); ++nesting)
            inner[nesting] = holds && (!box || depth <= nesting) ? 1 : holders[nesting] + 1;
        for (std::size_t i = 0; i < element->get_children_count(); ++i)
            Add(element->get_child(static_cast<int>(i)), inner);
        if (inside > 1) layouts_.pop_back();
    }

    const std::vector<std::size_t>& Work() const { return work_; }
    const std::vector<std::pair<litehtml::element::ptr, std::size_t>>& Boxes() const {
        return boxes_;
    }

private:
    std::vector<std::size_t> work_;
    // For the boxes around the element being added: how many times each is laid out, the
    // outermost first after the document's one.
    std::vector<std::size_t> layouts_{1};
    std::vector<std::pair<litehtml::element::ptr, std::size_t>> boxes_;
};

// Important, so that no style of the document's own overrides it.
void LayOutAsPlainBlock(const litehtml::element::ptr& element) {
    ImposeStyle(element,
                "display:block !important;float:none !important;position:static !important");
}

void HoldSpan(const litehtml::element::ptr& cell, const char* name, long most) {
    const char* text = cell->get_attr(name);
    if (!text) return;
    const long span = std::clamp(std::strtol(text, nullptr, 10), 1L, most);
    cell->set_attr(name, std::to_string(span).c_str());
}

}  // namespace

LayoutBound BoundLayoutWork(const litehtml::element::ptr& root, const LayoutLimits& limits) {
    const std::size_t maxNesting = limits.maxBoxNesting, budget = limits.workSteps;
    WorkTally tally(maxNesting);
    tally.Add(root, std::vector<std::size_t>(maxNesting + 1, 0));
    const std::vector<std::size_t>& work = tally.Work();
    std::size_t nesting = maxNesting;
    while (nesting > 0 && work[nesting] > budget) --nesting;
    const LayoutBound bound{nesting, work[nesting], work[nesting] <= budget};
    // A document over the budget is not shown at all.
    if (!bound.fits) return bound;
    std::set<const litehtml::element*> plain;
    for (const auto& [box, depth] : tally.Boxes()) {
        if (depth <= nesting) continue;
        LayOutAsPlainBlock(box);
        plain.insert(box.get());
    }
    // Read again from the outermost ones, which read their content again.
    for (const auto& [box, depth] : tally.Boxes()) {
        if (depth <= nesting) continue;
        litehtml::element::ptr outer = box->parent();
        while (outer && !plain.contains(outer.get())) outer = outer->parent();
        if (!outer) box->parse_styles();
    }
    return bound;
}

void HoldTableSpans(const litehtml::element::ptr& root) {
    std::vector<litehtml::element::ptr> pending{root};
    while (!pending.empty()) {
        const litehtml::element::ptr element = std::move(pending.back());
        pending.pop_back();
        HoldSpan(element, "colspan", 1000);
        HoldSpan(element, "rowspan", 65534);
        for (std::size_t i = 0; i < element->get_children_count(); ++i)
            pending.push_back(element->get_child(static_cast<int>(i)));
    }
}

}  // namespace zephyl::webview
