#include "platform/webview/NestingDepth.h"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zephyl::webview {

namespace {

constexpr std::array<std::string_view, 16> kVoid = {
    "area", "base", "br",    "col",    "embed", "hr",  "img",    "input",
    "link", "meta", "param", "source", "track", "wbr", "keygen", "frame"};
// The text inside these is not markup.
constexpr std::array<std::string_view, 5> kRawText = {"script", "style", "textarea", "title",
                                                      "xmp"};

// A start tag of `tag` ends the outermost open element named in `ends` inside the innermost
// open one named in `within`, and what it holds: a new item ends the last item of its list, a
// new row the last row of its table (and the cell open in it), never those of a list or table
// around them. Those with no `within` end only an innermost element of those names.
struct ImpliedEnd {
    std::string_view tag;
    std::vector<std::string_view> ends;
    std::vector<std::string_view> within;
};
const std::array<ImpliedEnd, 13>& ImpliedEnds() {
    static const std::array<ImpliedEnd, 13> rules = {{
        {"li", {"li"}, {"ul", "ol", "menu"}},
        {"dt", {"dt", "dd"}, {"dl"}},
        {"dd", {"dt", "dd"}, {"dl"}},
        {"tr", {"tr", "td", "th"}, {"table", "thead", "tbody", "tfoot"}},
        {"td", {"td", "th"}, {"tr", "table", "thead", "tbody", "tfoot"}},
        {"th", {"td", "th"}, {"tr", "table", "thead", "tbody", "tfoot"}},
        {"thead", {"thead", "tbody", "tfoot", "tr", "td", "th"}, {"table"}},
        {"tbody", {"thead", "tbody", "tfoot", "tr", "td", "th"}, {"table"}},
        {"tfoot", {"thead", "tbody", "tfoot", "tr", "td", "th"}, {"table"}},
        {"p", {"p"}, {}},
        {"option", {"option"}, {}},
        {"rt", {"rt", "rp"}, {}},
        {"rp", {"rt", "rp"}, {}},
    }};
    return rules;
}

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_';
}

// The open elements, with where each name is open, so that closing to a name and finding one of
// a few names take no walk down the stack.
class OpenElements {
public:
    void Open(std::string name) {
        at_[name].push_back(stack_.size());
        stack_.push_back(std::move(name));
    }
    // Closes everything down to the innermost open `name`; nothing when none is open.
    void CloseTo(std::string_view name) {
        const auto found = at_.find(name);
        if (found != at_.end() && !found->second.empty()) CloseFrom(found->second.back());
    }
    // Where the innermost open element of those `names` is.
    std::optional<std::size_t> Innermost(const std::vector<std::string_view>& names) const {
        std::optional<std::size_t> innermost;
        for (std::string_view name : names) {
            const auto found = at_.find(name);
            if (found != at_.end() && !found->second.empty())
                innermost = std::max(innermost.value_or(0), found->second.back());
        }
        return innermost;
    }
    // Where the outermost open element of those `names` above `floor` is (anywhere without one).
    std::optional<std::size_t> OutermostAbove(const std::vector<std::string_view>& names,
                                              std::optional<std::size_t> floor) const {
        std::optional<std::size_t> outermost;
        for (std::string_view name : names) {
            const auto found = at_.find(name);
            if (found == at_.end()) continue;
            const std::vector<std::size_t>& at = found->second;
            const auto above = floor ? std::upper_bound(at.begin(), at.end(), *floor) : at.begin();
            if (above != at.end()) outermost = std::min(outermost.value_or(*above), *above);
        }
        return outermost;
    }
    void CloseFrom(std::size_t index) {
        while (stack_.size() > index) {
            at_.find(stack_.back())->second.pop_back();
            stack_.pop_back();
        }
    }
    std::size_t Depth() const { return stack_.size(); }

private:
    std::vector<std::string> stack_;
    std::map<std::string, std::vector<std::size_t>, std::less<>> at_;
};

void EndImplied(OpenElements& open, std::string_view tag) {
    for (const ImpliedEnd& rule : ImpliedEnds()) {
        if (rule.tag != tag) continue;
        if (rule.within.empty()) {
            const std::optional<std::size_t> innermost = open.Innermost(rule.ends);
            if (innermost && *innermost + 1 == open.Depth()) open.CloseFrom(*innermost);
        } else if (const std::optional<std::size_t> ended =
                       open.OutermostAbove(rule.ends, open.Innermost(rule.within))) {
            open.CloseFrom(*ended);
        }
        return;
    }
}

}  // namespace

std::size_t TagNestingDepth(std::string_view html) {
    OpenElements open;
    std::size_t deepest = 0;
    for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at)) {
        ++at;
        if (html.compare(at, 3, "!--") == 0) {
            const std::size_t end = html.find("-->", at + 3);
            at = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        const bool closing = at < html.size() && html[at] == '/';
        if (closing) ++at;
        std::string name;
        while (at < html.size() && IsNameChar(html[at]))
            name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(html[at++]))));
        if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) continue;
        const std::size_t tagEnd = html.find('>', at);
        const bool selfClosing =
            tagEnd != std::string_view::npos && tagEnd > 0 && html[tagEnd - 1] == '/';
        if (closing) {
            open.CloseTo(name);
            continue;
        }
        EndImplied(open, name);
        if (OneOf(kVoid, name) || selfClosing) continue;
        if (OneOf(kRawText, name)) {
            const std::size_t end = html.find("</" + name, at);
            at = end == std::string_view::npos ? html.size() : end;
            deepest = std::max(deepest, open.Depth() + 1);
            continue;
        }
        open.Open(std::move(name));
        deepest = std::max(deepest, open.Depth());
    }
    return deepest;
}

std::size_t ParsedNestingDepth(std::string_view html) {
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    std::size_t deepest = 0;
    // Walked with a stack of our own, not by recursion.
    std::vector<std::pair<const GumboNode*, std::size_t>> pending{{output->root, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) continue;
        const GumboVector& children = node->v.element.children;
        for (unsigned i = 0; i < children.length; ++i)
            pending.emplace_back(static_cast<const GumboNode*>(children.data[i]), depth + 1);
    }
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return deepest;
}

}  // namespace zephyl::webview
