#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephyl::engine {
class Element;
}

namespace zephyl::flow {

// An element path of a flow, "Screen/segment/segment":
// - the first segment names a screen or any root element: a root element of
//   that name, else the first element of that name anywhere (depth-first);
// - a later segment NAME is the element that a reference field NAME of a
//   component on the current element points at, when a component has such a
//   field (so flows use a screen's own vocabulary: PhoneLoginpanel/btn_getcode);
//   otherwise the first descendant named NAME, depth-first;
// - NAME[N] is item N (from 0) of the list field NAME (Vippanel/toggleList[0]).
// Elements that are being destroyed are never found. An item of a lazy column that a path goes
// through is scrolled into view and shown, so its parts can be found.
//
// A path may instead name a control as a user sees it, by its role and label in the
// accessibility tree: `button "立即开通"`, `toggle "微信支付"` (a toggle names radios too), any
// role the tree has (ui::RoleName). The label is the whole label, or the first of the texts it is
// made of (a plan card by its name alone); a label that two shown controls of the role answer to
// is an error naming both.
class ElementPath {
public:
    struct Segment {
        std::string name;
        std::optional<std::size_t> index;
    };
    struct LabelTarget {
        std::string role;
        std::string label;
    };

    // Throws std::invalid_argument naming what is wrong with the text.
    static ElementPath Parse(std::string_view text);

    // The text of a path by label, its label quoted.
    static std::string TextByLabel(std::string_view role, std::string_view label);
    // Whether `word` is a role a path by label may start with.
    static bool IsRole(std::string_view word);

    const std::vector<Segment>& Segments() const { return segments_; }
    const std::optional<LabelTarget>& ByLabel() const { return label_; }
    const std::string& Text() const { return text_; }

private:
    std::vector<Segment> segments_;
    std::optional<LabelTarget> label_;
    std::string text_;
};

// The element a path names, or why there is none.
struct Resolution {
    engine::Element* element = nullptr;
    std::string problem;
};

Resolution Resolve(engine::Element& scene, const ElementPath& path);

}  // namespace zephyl::flow
