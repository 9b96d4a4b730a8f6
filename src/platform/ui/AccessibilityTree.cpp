/*
 * Turns the live element scene into a flat list of accessibility nodes, and translates roles and
 * actions to and from their names. A build indexes what is drawn, walks the scene depth first and
 * appends a node for each element that has a role and can be seen. It then cuts the list down to
 * the front dialog, if there is one, and compacts, links and sorts what is left. Parents precede
 * their children in the list, and a node whose element is null counts as dropped. Ids and the
 * focused flag keep their defaults here.
 */
#include "platform/ui/AccessibilityTree.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlatformServices.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Adjustable.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LazyColumn.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Transforms.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/WebView.h"

namespace zephyl::ui {

namespace {

using engine::Element;

// Indexed by the value of AccessRole, so both lists must keep the same order: TextField is 4, and
// "text-field" stands at index 4.
constexpr std::string_view kRoleNames[] = {
    "button", "toggle",    "radio", "slider",  "text-field", "link",
    "list",   "list-item", "image", "heading", "dialog",     "web-content",
};

// The node an element would be, before it is known to be seen: its role and actions, or none.
struct Kind {
    AccessRole role;
    unsigned actions;
};

// The first match wins, so the order of the tests is the precedence. A real control keeps its own
// role whatever its Accessible says, except that a button may be told to be a link; "heading" on a
// button changes nothing.
std::optional<Kind> KindOf(const Element& element, const Accessible* told) {
    if (element.GetComponent<Button>())
        return Kind{told && told->role == RoleName(AccessRole::Link) ? AccessRole::Link
                                                                     : AccessRole::Button,
                    kActivate};
    if (const auto* toggle = element.GetComponent<Toggle>())
        return Kind{toggle->Group() ? AccessRole::Radio : AccessRole::Toggle, kActivate | kToggle};
    if (element.GetComponent<Slider>()) return Kind{AccessRole::Slider, kIncrement | kDecrement};
    if (element.GetComponent<InputField>()) return Kind{AccessRole::TextField, kActivate};
    // A wheel that does not step now falls through, and is a list if it also has a ScrollRect.
    if (const auto* wheel = element.GetComponent<Adjustable>(); wheel && wheel->Adjusts())
        return Kind{AccessRole::Slider, kIncrement | kDecrement};
    if (element.GetComponent<ScrollRect>())
        return Kind{AccessRole::List, kScrollForward | kScrollBackward};
    if (element.GetComponent<WebView>())
        return Kind{AccessRole::WebContent, kScrollForward | kScrollBackward};
    if (told && told->modal) return Kind{AccessRole::Dialog, 0};
    if (element.GetComponent<ListItem>()) return Kind{AccessRole::ListItem, 0};
    if (!told) return std::nullopt;
    // A role given by name brings no actions, and a name that matches none makes no node, whatever
    // label comes with it. "dialog" given here limits the tree just as `modal` does, since the
    // builder looks at the role alone.
    if (const std::optional<AccessRole> role = RoleNamed(told->role)) return Kind{*role, 0};
    return std::nullopt;
}

AccessState StateOf(const Element& element) {
    AccessState state;
    if (const auto* control = element.GetComponent<Selectable>())
        state.disabled = !control->IsInteractable();
    if (const auto* toggle = element.GetComponent<Toggle>()) state.checked = toggle->IsOn();
    if (const auto* slider = element.GetComponent<Slider>()) state.value = slider->GetValue();
    // Runs after the slider's value is set, so on an element with both the wheel's value stands,
    // even when it is none.
    if (const auto* wheel = element.GetComponent<Adjustable>(); wheel && wheel->Adjusts())
        state.value = wheel->AdjustedValue();
    if (const auto* field = element.GetComponent<InputField>()) state.text = field->GetText();
    return state;
}

// A field's placeholder names it also while hidden by the text typed in.
enum class Hidden { Skipped, Read };

// The texts of `element` and of its descendants that are shown with it.
void CollectTexts(const Element& element, std::string& out, Hidden hidden = Hidden::Skipped) {
    if (const auto* text = element.GetComponent<Text>()) {
        std::string plain = text->PlainText();
        // Trims the ends: "  OK \n" gives first 2 and last 3, so two characters are taken. A text
        // of nothing but blanks adds no separator either.
        const std::size_t first = plain.find_first_not_of(" \n\t");
        const std::size_t last = plain.find_last_not_of(" \n\t");
        if (first != std::string::npos) {
            if (!out.empty()) out += ' ';
            out += plain.substr(first, last - first + 1);
        }
    }
    for (std::size_t i = 0; i < element.ChildCount(); ++i)
        if (element.Child(i)->ActiveSelf() || hidden == Hidden::Read)
            CollectTexts(*element.Child(i), out, hidden);
}

// Whether a scroll view has more than it shows, so that scrolling it reads on.
bool Scrolls(const Element& element) {
    const auto* scroll = element.GetComponent<ScrollRect>();
    const Element* content = scroll ? scroll->Content() : nullptr;
    if (!content) return false;
    // The spare unit keeps rounding from counting as overflow: content 600.5 high in a view of 600
    // does not scroll, 602 does. An axis the view does not scroll on is ignored.
    const engine::Rect view = scroll->Viewport().LocalRect();
    const engine::Rect all = content->LocalRect();
    return (scroll->Vertical() && all.height > view.height + 1) ||
           (scroll->Horizontal() && all.width > view.width + 1);
}

// Serves for one build, as Build moves the tree out. The steps must run in the order Build calls
// them, because the dialog step works with node indices that Prune makes invalid.
class Builder {
public:
    explicit Builder(UiSystem& ui) : ui_(ui), entries_(ui.Drawing().Build()) {
        // An element with several entries keeps the last, which is the one its bounds and its
        // depth are then taken from.
        for (std::size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].element] = i;
        const engine::Vec2 size = ui.GetEngine().Services().ScreenSize();
        screen_ = {0, 0, size.x, size.y};
    }

    AccessTree Build() {
        Visit(ui_.GetEngine().Scene(), -1);
        LimitToFrontDialog();
        Prune();
        return std::move(tree_);
    }

private:
    // The scene root itself gets no node. An inactive child takes its whole subtree out, but one
    // that is merely no node, or is covered, does not: its children are still visited and attach
    // to the nearest node above. Adding the child before visiting its children is what puts
    // parents first in the list.
    void Visit(const Element& element, int parent) {
        for (std::size_t i = 0; i < element.ChildCount(); ++i) {
            const Element& child = *element.Child(i);
            if (!child.ActiveSelf() || child.DestroyPending()) continue;
            Visit(child, AddIfSeen(child, parent));
        }
    }

    // The new node's index, or `parent` when the element is no node.
    int AddIfSeen(const Element& element, int parent) {
        const auto* told = element.GetComponent<Accessible>();
        const std::optional<Kind> kind = KindOf(element, told);
        if (!kind) return parent;
        const std::optional<engine::Rect> bounds = SeenBounds(element);
        if (!bounds) return parent;
        AccessNode node;
        node.role = kind->role;
        node.actions = kind->actions;
        // A list or a page is named by its view alone: its texts are its items' own.
        const bool holdsTexts =
            kind->role == AccessRole::List || kind->role == AccessRole::WebContent;
        node.label = holdsTexts ? (told ? told->label : std::string()) : LabelOf(element);
        node.state = StateOf(element);
        // A disabled control stays in the tree so that it can be read, but offers nothing to do.
        if (node.state.disabled) node.actions = 0;
        node.bounds = *bounds;
        node.order = told ? told->order : 0;
        node.parent = parent;
        node.element = const_cast<Element*>(&element);
        const int index = static_cast<int>(tree_.nodes.size());
        tree_.nodes.push_back(std::move(node));
        if (kind->role == AccessRole::Dialog) dialogs_.push_back(index);
        return index;
    }

    // The part of the element on the screen, when it is drawn there and what is in front at its
    // middle belongs to it (or is behind it, as an ancestor is, or takes no taps).
    std::optional<engine::Rect> SeenBounds(const Element& element) const {
        // An element without a draw entry is not drawn, so it cannot be seen. This also guarantees
        // that every node's element is in index_.
        const auto found = index_.find(&element);
        if (found == index_.end()) return std::nullopt;
        const DrawOrder::Entry& entry = entries_[found->second];
        engine::Rect area = BoundsOf(CornersOf(element.LocalRect(), entry.world));
        if (entry.clipped) area = Intersect(area, entry.clip);
        area = Intersect(area, screen_);
        if (area.width <= 0 || area.height <= 0) return std::nullopt;
        // The point tested is the middle of what remains after clipping, not of the whole element:
        // one from x -40 to 60 is cut to 0 to 60 and tested at 30. Something in front that covers
        // only an edge does not hide it.
        const Element* front = DrawOrder::FrontTarget(entries_, area.Center());
        if (front && front != &element && !front->IsDescendantOf(element) &&
            !element.IsDescendantOf(*front))
            return std::nullopt;
        return area;
    }

    void LimitToFrontDialog() {
        if (dialogs_.empty()) return;
        // The dialog drawn last is in front.
        const int front = *std::max_element(dialogs_.begin(), dialogs_.end(), [&](int a, int b) {
            // at() cannot fail here, since SeenBounds lets no element without an entry become a
            // node.
            return index_.at(tree_.nodes[a].element.Get()) <
                   index_.at(tree_.nodes[b].element.Get());
        });
        const Element& dialog = *tree_.nodes[front].element.Get();
        for (AccessNode& node : tree_.nodes) {
            const Element& e = *node.element.Get();
            // Only marks the node as dropped. Removing it now would shift the indices that the
            // parent links hold.
            if (&e != &dialog && !e.IsDescendantOf(dialog)) node.element = nullptr;
        }
        // The nodes of its ancestors were just dropped too, so the dialog becomes a root.
        tree_.nodes[front].parent = -1;
    }

    // Drops what the dialog left out and the lists and items with nothing in them, keeps the
    // rest with their links and puts every level in reading order.
    void Prune() {
        std::vector<AccessNode>& nodes = tree_.nodes;
        std::vector<int> children(nodes.size(), 0);
        // Counts only direct children that are still in the tree.
        for (const AccessNode& node : nodes)
            if (node.element.Get() && node.parent >= 0) ++children[node.parent];
        // Children come after their parents, so one walk from the back sees every child first.
        for (std::size_t i = nodes.size(); i > 0; --i) {
            AccessNode& node = nodes[i - 1];
            const bool container =
                node.role == AccessRole::List || node.role == AccessRole::ListItem;
            const bool empty =
                node.role == AccessRole::List ? !Scrolls(*node.element.Get()) : node.label.empty();
            // A list that scrolls stays even without nodes in it, because scrolling may bring
            // some; an item stays if it has a label.
            if (node.element.Get() && container && children[i - 1] == 0 && empty)
                node.element = nullptr;
            // Telling the parent at once lets emptiness travel up in the same walk: when a list's
            // only item goes, its count falls from 1 to 0 before the list is looked at.
            if (!node.element.Get() && node.parent >= 0) --children[node.parent];
        }
        // Maps old places to new ones, -1 for a dropped node: with node 1 of four dropped it reads
        // 0, -1, 1, 2.
        std::vector<int> newIndex(nodes.size(), -1);
        std::vector<AccessNode> kept;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (!nodes[i].element.Get()) continue;
            newIndex[i] = static_cast<int>(kept.size());
            // Moving a node out is harmless to the parent search below, which reads only the old
            // nodes that were dropped and so never moved.
            kept.push_back(std::move(nodes[i]));
        }
        for (std::size_t i = 0; i < kept.size(); ++i) {
            AccessNode& node = kept[i];
            // A parent left out hands its children to its own parent.
            int parent = node.parent;
            while (parent >= 0 && newIndex[parent] < 0) parent = nodes[parent].parent;
            node.parent = parent >= 0 ? newIndex[parent] : -1;
            (node.parent >= 0 ? kept[node.parent].children : tree_.roots)
                .push_back(static_cast<int>(i));
        }
        // Must come before sorting, which looks bounds up by the new indices. Sorting reorders
        // only the index lists, so the links between nodes stay valid.
        tree_.nodes = std::move(kept);
        SortInReadingOrder(tree_.roots, tree_.nodes);
        for (AccessNode& node : tree_.nodes) SortInReadingOrder(node.children, tree_.nodes);
    }

    UiSystem& ui_;
    // Refers to the draw order's own list, and index_ holds places in it, so the drawing must not
    // be rebuilt during a build.
    const std::vector<DrawOrder::Entry>& entries_;
    std::unordered_map<const Element*, std::size_t> index_;
    engine::Rect screen_;
    AccessTree tree_;
    std::vector<int> dialogs_;
};

}  // namespace

std::string_view RoleName(AccessRole role) { return kRoleNames[static_cast<int>(role)]; }

std::optional<AccessRole> RoleNamed(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kRoleNames); ++i)
        if (kRoleNames[i] == name) return static_cast<AccessRole>(i);
    return std::nullopt;
}

// Takes a single flag. A combination such as 3 (activate and toggle) matches no case and gives an
// empty name.
std::string_view ActionName(AccessAction action) {
    switch (action) {
        case kActivate:
            return "activate";
        case kToggle:
            return "toggle";
        case kIncrement:
            return "increment";
        case kDecrement:
            return "decrement";
        case kScrollForward:
            return "scroll-forward";
        case kScrollBackward:
            return "scroll-backward";
    }
    return "";
}

// Searches kAllActions, so an action missing there is never found by name.
std::optional<AccessAction> ActionNamed(std::string_view name) {
    for (AccessAction action : kAllActions)
        if (ActionName(action) == name) return action;
    return std::nullopt;
}

// Lists and web pages count as stops because they can be scrolled from the keyboard, while items,
// pictures, headings and dialogs are only read.
bool AccessNode::Focusable() const {
    switch (role) {
        case AccessRole::Button:
        case AccessRole::Toggle:
        case AccessRole::Radio:
        case AccessRole::Slider:
        case AccessRole::TextField:
        case AccessRole::Link:
        case AccessRole::List:
        case AccessRole::WebContent:
            return !state.disabled;
        case AccessRole::ListItem:
        case AccessRole::Image:
        case AccessRole::Heading:
        case AccessRole::Dialog:
            return false;
    }
    return false;
}

const AccessNode* AccessTree::Find(const engine::Element& element) const {
    for (const AccessNode& node : nodes)
        if (node.element.Get() == &element) return &node;
    return nullptr;
}

// A fresh tree has 0 as every id, so this tells nodes apart only once ids have been handed out.
const AccessNode* AccessTree::FindId(int id) const {
    for (const AccessNode& node : nodes)
        if (node.id == id) return &node;
    return nullptr;
}

std::vector<int> AccessTree::FocusOrder() const {
    std::vector<int> order;
    // A lambda cannot name itself, so it is passed to itself for the recursion. The children of a
    // node that takes no focus are still walked, and a focusable list comes before its items.
    auto walk = [&](auto& self, const std::vector<int>& level) -> void {
        for (int index : level) {
            if (nodes[index].Focusable()) order.push_back(index);
            self(self, nodes[index].children);
        }
    };
    walk(walk, roots);
    return order;
}

AccessTree BuildAccessTree(UiSystem& ui) { return Builder(ui).Build(); }

std::string LabelOf(const engine::Element& element) {
    if (const auto* told = element.GetComponent<Accessible>(); told && !told->label.empty())
        return told->label;
    std::string label;
    // The typed text is never used as the name, since it is reported in the state. A field without
    // a placeholder or a told label stays unnamed.
    if (const auto* field = element.GetComponent<InputField>()) {
        if (const Element* placeholder = field->Placeholder())
            CollectTexts(*placeholder, label, Hidden::Read);
        return label;
    }
    CollectTexts(element, label);
    return label;
}

bool LabelSpeaks(std::string_view label) {
    for (std::size_t i = 0; i < label.size(); i += CharacterLength(label, i)) {
        const char32_t c = CodePointAt(label, i);
        const bool asciiWord =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // U+00D7 and U+00F7, the multiplication and division signs, lie among the Latin letters
        // and are taken out: "×" alone does not speak, "5×" does because of the digit.
        const bool latinLetter = c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
        const bool cjk = (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
                         (c >= 0xAC00 && c <= 0xD7AF);
        if (asciiWord || latinLetter || cjk) return true;
    }
    return false;
}

void SortInReadingOrder(std::vector<int>& order, const std::vector<AccessNode>& all) {
    // y grows upwards, so the larger top edge is higher on the screen.
    auto top = [&](int i) { return all[i].bounds.y + all[i].bounds.height; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return top(a) > top(b); });
    for (std::size_t start = 0; start < order.size();) {
        const engine::Rect& head = all[order[start]].bounds;
        // With a head from y 100 to 140, a node from 90 to 120 has its middle at 105 and joins the
        // row; one from 60 to 100 has it at 80 and starts the next. A row holds at least its head,
        // so the loop always moves on.
        std::size_t end = start + 1;
        while (end < order.size() && all[order[end]].bounds.Center().y >= head.y) ++end;
        std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(start),
                         order.begin() + static_cast<std::ptrdiff_t>(end),
                         [&](int a, int b) { return all[a].bounds.x < all[b].bounds.x; });
        start = end;
    }
    // Comes last so that it outranks position: among siblings, -1 goes before all those with 0 and
    // 1 after them, while equal values keep their screen order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return all[a].order < all[b].order; });
}

}  // namespace zephyl::ui
