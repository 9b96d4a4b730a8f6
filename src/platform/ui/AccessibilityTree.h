#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Weak.h"

namespace zephyl::engine {
class Element;
}

namespace zephyl::ui {

class UiSystem;

enum class AccessRole {
    Button,
    Toggle,
    Radio,   // a toggle in a group
    Slider,  // a slider, or a wheel of items that snaps to one
    TextField,
    Link,
    List,
    ListItem,
    Image,
    Heading,
    Dialog,
    WebContent,
};

// The role's name as the host and the flows spell it: "button", "text-field", "list-item", ...
std::string_view RoleName(AccessRole role);
std::optional<AccessRole> RoleNamed(std::string_view name);

// What can be done to a node, as a set of flags.
enum AccessAction : unsigned {
    kActivate = 1,
    kToggle = 2,
    kIncrement = 4,
    kDecrement = 8,
    kScrollForward = 16,
    kScrollBackward = 32,
};
std::string_view ActionName(AccessAction action);
std::optional<AccessAction> ActionNamed(std::string_view name);
inline constexpr AccessAction kAllActions[] = {kActivate,  kToggle,        kIncrement,
                                               kDecrement, kScrollForward, kScrollBackward};

struct AccessState {
    bool disabled = false;
    bool checked = false;
    bool focused = false;
    std::optional<float> value;  // a slider's value, a wheel's centred item
    std::string text;            // what a text field holds

    friend bool operator==(const AccessState&, const AccessState&) = default;
};

struct AccessNode {
    int id = 0;  // stable while the element lives (KeyboardFocus hands them out)
    AccessRole role = AccessRole::Button;
    std::string label;
    AccessState state;
    engine::Rect bounds;  // screen pixels, y upwards, the part that can be seen
    unsigned actions = 0;
    int order = 0;  // the stored view's override of the reading order
    int parent = -1;
    std::vector<int> children;  // indices into the tree's nodes, in reading order
    engine::Weak<engine::Element> element;

    bool Focusable() const;
    bool Has(AccessAction action) const { return (actions & action) != 0; }
    bool operator==(const AccessNode& other) const = default;
};

// What assistive technology is told of the screen: the controls a user can see and reach, and
// the lists, items, pictures and headings around them. An element is in it while it is active, on
// the screen and not covered at its centre by something in front that is not part of it; a shown
// modal dialog (Accessible "modal") leaves out everything outside itself. Plain texts and
// decorations are not nodes: they give the labels of the controls they are in.
struct AccessTree {
    std::vector<AccessNode> nodes;
    std::vector<int> roots;  // in reading order

    // The node of an element, or null.
    const AccessNode* Find(const engine::Element& element) const;
    const AccessNode* FindId(int id) const;
    // The focusable nodes, depth first in reading order: where Tab goes next.
    std::vector<int> FocusOrder() const;

    bool operator==(const AccessTree& other) const = default;
};

AccessTree BuildAccessTree(UiSystem& ui);

// What a control is called: its Accessible label, else the texts shown inside it (a text
// field's placeholder), joined by spaces.
std::string LabelOf(const engine::Element& element);
// Whether a label names anything: a cross ("×") or an arrow alone does not.
bool LabelSpeaks(std::string_view label);

// Reorders `nodes` (indices into `all`) top to bottom and, within a row, left to right; a row is
// the nodes whose middle lies within the height of the row's top node. The stored views' order
// then moves nodes, stably.
void SortInReadingOrder(std::vector<int>& nodes, const std::vector<AccessNode>& all);

}  // namespace zephyl::ui
