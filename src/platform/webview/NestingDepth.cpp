#include "platform/webview/NestingDepth.h"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zephyl::webview {

namespace {

constexpr std::array<std::string_view, 16> kVoid = {
    "area", "base", "br",    "col",    "embed", "hr",  "img",    "input",
    "link", "meta", "param", "source", "track", "wbr", "keygen", "frame"};
// A start tag of one of these ends the innermost element when it has the same name (a new item
// ends the last).
constexpr std::array<std::string_view, 10> kEndsItsLike = {"p",  "li", "dt",     "dd", "tr",
                                                           "td", "th", "option", "rt", "rp"};
// The text inside these is not markup.
constexpr std::array<std::string_view, 5> kRawText = {"script", "style", "textarea", "title",
                                                      "xmp"};

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_';
}

// The open elements, with how many of each name are open, so closing to a name is linear.
class OpenElements {
public:
    void Open(std::string name) {
        ++open_[name];
        stack_.push_back(std::move(name));
    }
    // Closes everything down to the innermost open `name`; nothing when none is open.
    void CloseTo(const std::string& name) {
        if (open_[name] == 0) return;
        while (!stack_.empty()) {
            std::string top = std::move(stack_.back());
            stack_.pop_back();
            --open_[top];
            if (top == name) return;
        }
    }
    std::size_t Depth() const { return stack_.size(); }
    std::string_view Innermost() const {
        return stack_.empty() ? std::string_view() : std::string_view(stack_.back());
    }

private:
    std::vector<std::string> stack_;
    std::unordered_map<std::string, std::size_t> open_;
};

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
        // Only the innermost: it never closes one outside a list or table it sits in.
        if (OneOf(kEndsItsLike, name) && open.Innermost() == name) open.CloseTo(name);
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
