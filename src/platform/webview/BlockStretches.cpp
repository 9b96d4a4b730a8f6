#include "platform/webview/BlockStretches.h"

#include <gumbo.h>
#include <strings.h>

#include <algorithm>
#include <array>

namespace zephyl::webview {

namespace {

// Blocks that lay out below one another, each the width of the page, whatever is around them.
bool IsPlainBlock(GumboTag tag) {
    static constexpr std::array kBlocks = {
        GUMBO_TAG_P,   GUMBO_TAG_H1,      GUMBO_TAG_H2,         GUMBO_TAG_H3,
        GUMBO_TAG_H4,  GUMBO_TAG_H5,      GUMBO_TAG_H6,         GUMBO_TAG_UL,
        GUMBO_TAG_OL,  GUMBO_TAG_DL,      GUMBO_TAG_TABLE,      GUMBO_TAG_PRE,
        GUMBO_TAG_DIV, GUMBO_TAG_SECTION, GUMBO_TAG_ARTICLE,    GUMBO_TAG_FIGURE,
        GUMBO_TAG_HR,  GUMBO_TAG_HEADER,  GUMBO_TAG_FOOTER,     GUMBO_TAG_ASIDE,
        GUMBO_TAG_NAV, GUMBO_TAG_MAIN,    GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_ADDRESS};
    return std::find(kBlocks.begin(), kBlocks.end(), tag) != kBlocks.end();
}

bool IsWrapper(GumboTag tag) {
    return tag == GUMBO_TAG_DIV || tag == GUMBO_TAG_ARTICLE || tag == GUMBO_TAG_SECTION ||
           tag == GUMBO_TAG_MAIN;
}

// Where the source puts it: not moved or copied there from elsewhere by the parser (a `<b>`
// left open across paragraphs is opened again in each).
bool WrittenWhereItIs(const GumboNode& node) {
    constexpr unsigned kMoved =
        GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT | GUMBO_INSERTION_ADOPTION_AGENCY_CLONED |
        GUMBO_INSERTION_ADOPTION_AGENCY_MOVED | GUMBO_INSERTION_FOSTER_PARENTED;
    return (node.parse_flags & kMoved) == 0;
}

bool IsElement(const GumboNode& node) { return node.type == GUMBO_NODE_ELEMENT; }

bool IsBlank(const GumboNode& node) {
    return node.type == GUMBO_NODE_WHITESPACE || node.type == GUMBO_NODE_COMMENT;
}

const GumboNode* Child(const GumboNode& node, unsigned i) {
    return static_cast<const GumboNode*>(node.v.element.children.data[i]);
}

const GumboNode* ChildTagged(const GumboNode& node, GumboTag tag) {
    for (unsigned i = 0; i < node.v.element.children.length; ++i)
        if (const GumboNode* child = Child(node, i);
            IsElement(*child) && child->v.element.tag == tag)
            return child;
    return nullptr;
}

// The only child element of `node` when all else in it is white space and comments.
const GumboNode* OnlyElement(const GumboNode& node) {
    const GumboNode* only = nullptr;
    for (unsigned i = 0; i < node.v.element.children.length; ++i) {
        const GumboNode* child = Child(node, i);
        if (IsBlank(*child)) continue;
        if (!IsElement(*child) || only) return nullptr;
        only = child;
    }
    return only;
}

unsigned StartOf(const GumboNode& node) {
    return IsElement(node) ? node.v.element.start_pos.offset : node.v.text.start_pos.offset;
}

// Whether a style sheet may select an element by the elements before or after it, which a
// stretch laid out on its own would not have.
bool SelectsBySiblings(std::string_view style) {
    static constexpr std::array<std::string_view, 7> kSiblings = {
        ":first", ":last", ":nth", ":only", ":empty", "+", "~"};
    return std::any_of(kSiblings.begin(), kSiblings.end(), [style](std::string_view s) {
        return style.find(s) != std::string_view::npos;
    });
}

std::string_view TextOf(const GumboNode& element) {
    if (element.v.element.children.length == 0) return {};
    const GumboNode* text = Child(element, 0);
    return text->type == GUMBO_NODE_TEXT ? std::string_view(text->v.text.text) : std::string_view{};
}

// Reads the head: its styles must hold for every stretch alike; its viewport is the document's.
bool ReadHead(const GumboNode& head, std::optional<std::string>& viewport) {
    for (unsigned i = 0; i < head.v.element.children.length; ++i) {
        const GumboNode* child = Child(head, i);
        if (!IsElement(*child)) continue;
        const GumboElement& element = child->v.element;
        if (element.tag == GUMBO_TAG_STYLE && SelectsBySiblings(TextOf(*child))) return false;
        if (element.tag != GUMBO_TAG_META) continue;
        const GumboAttribute* name = gumbo_get_attribute(&element.attributes, "name");
        const GumboAttribute* content = gumbo_get_attribute(&element.attributes, "content");
        if (name && content && strcasecmp(name->value, "viewport") == 0) viewport = content->value;
    }
    return true;
}

// Whether what `body` holds lays out the same in stretches: no style or meta element there
// (they would hold in one stretch alone), nothing moved by the parser across blocks. Walked with
// a stack of our own, not by recursion.
bool BodyCutsCleanly(const GumboNode& body) {
    std::vector<const GumboNode*> pending{&body};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (!IsElement(*node)) continue;
        const GumboTag tag = node->v.element.tag;
        if (tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_META || tag == GUMBO_TAG_LINK) return false;
        if (!WrittenWhereItIs(*node)) return false;
        for (unsigned i = 0; i < node->v.element.children.length; ++i)
            pending.push_back(Child(*node, i));
    }
    return true;
}

std::optional<BlockStretches> Cut(std::string_view html, const GumboNode& root, std::size_t bytes) {
    const GumboNode* head = ChildTagged(root, GUMBO_TAG_HEAD);
    const GumboNode* body = ChildTagged(root, GUMBO_TAG_BODY);
    BlockStretches cut;
    if (!head || !body || !ReadHead(*head, cut.viewport) || !BodyCutsCleanly(*body))
        return std::nullopt;
    const GumboNode* blocks = body;
    for (const GumboNode* only = OnlyElement(*blocks);
         only && IsWrapper(only->v.element.tag) && only->v.element.original_tag.length > 0;
         only = OnlyElement(*blocks)) {
        blocks = only;
        ++cut.wrappers;
    }
    const GumboElement& holder = blocks->v.element;
    if (holder.children.length == 0) return std::nullopt;
    cut.prefixEnd = StartOf(*Child(*blocks, 0));
    cut.suffixBegin = holder.original_end_tag.length > 0 ? holder.end_pos.offset : html.size();
    BlockStretches::Stretch stretch{cut.prefixEnd, cut.prefixEnd, 0, 0};
    // The blocks just before, the last first, when only blanks are between them.
    std::vector<unsigned> previous;
    unsigned last = cut.prefixEnd;
    for (unsigned i = 0; i < holder.children.length; ++i) {
        const GumboNode& child = *Child(*blocks, i);
        const unsigned start = StartOf(child);
        // Whatever the parser put after where the blocks end is not where its source is.
        if (start < last || start >= cut.suffixBegin) return std::nullopt;
        last = start;
        if (IsBlank(child)) continue;
        const bool block = IsElement(child) && IsPlainBlock(child.v.element.tag) &&
                           child.v.element.original_tag.length > 0;
        if (block && !previous.empty() && start - stretch.begin >= bytes) {
            stretch.end = start;
            cut.stretches.push_back(stretch);
            stretch = {previous.back(), start, 0, previous.size()};
        }
        if (!block) previous.clear();
        if (block) previous.insert(previous.begin(), start);
        if (previous.size() > BlockStretches::kLeads) previous.pop_back();
    }
    stretch.end = cut.suffixBegin;
    cut.stretches.push_back(stretch);
    if (cut.stretches.size() < 2) return std::nullopt;
    return cut;
}

}  // namespace

std::optional<BlockStretches> FindBlockStretches(std::string_view html, std::size_t bytes) {
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    std::optional<BlockStretches> cut =
        IsElement(*output->root) ? Cut(html, *output->root, bytes) : std::nullopt;
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return cut;
}

}  // namespace zephyl::webview
