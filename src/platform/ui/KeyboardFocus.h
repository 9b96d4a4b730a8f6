#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Weak.h"
#include "platform/ui/AccessibilityTree.h"

namespace zephyl::engine {
class Element;
}

namespace zephyl::ui {

enum class Key;
class UiSystem;

// The focus of the keyboard, on the accessibility tree of what is shown. The tree is rebuilt in
// the Draw stage, which runs only on frames where something changed, so a still screen costs
// nothing; whoever listens (an Android host's accessibility provider) hears of a changed tree
// once in such a frame at most.
//
// When the focused control leaves the tree (a screen opened over it) the focus goes to the first
// control in reading order and the control is remembered; once it is back (the screen above
// closed) it has the focus again. Tab and Shift+Tab go round the controls in reading order;
// Enter and Space activate the focused one; the arrows move a slider or a wheel, scroll a list or
// a web view and choose within a group of radios. A pointer's press hides the focus ring until a
// key is used again, as desktops do, and the keys other than Tab wait for the ring too, so a
// mouse user's Enter presses nothing unseen. Text fields keep their keys (InputSystem).
class KeyboardFocus {
public:
    explicit KeyboardFocus(UiSystem& ui) : ui_(ui) {}

    // The tree as of the last refresh, the focused node marked.
    const AccessTree& Tree() const { return tree_; }
    // Builds the tree anew and places the focus in it; answers whether the tree changed.
    bool Refresh();
    // Heard in the Draw stage of a frame whose tree changed (however often it was rebuilt in it).
    void SetOnTreeChanged(std::function<void()> listener) { onTreeChanged_ = std::move(listener); }
    // The Draw stage: refreshes the tree and tells the listener when it changed since the last
    // frame's telling.
    void EndFrame();

    engine::Element* Focused() const { return focused_.Get(); }
    // What the focus ring surrounds: the focused control while keys are in use.
    engine::Element* RingTarget() const { return keysInUse_ ? focused_.Get() : nullptr; }

    // Tab (1) and Shift+Tab (-1). The first Tab after a press shows where the focus is.
    void Move(int direction);
    // Enter, Space and the arrows; false when the focused control has no use for the key.
    bool PressKey(Key key);
    void PointerPressed() { keysInUse_ = false; }

    // An action on the node with that id of the current tree; false when there is no such node
    // or it cannot do it now.
    bool Perform(int id, AccessAction action);

private:
    void AssignIds(AccessTree& tree);
    void PlaceFocus(const AccessTree& tree);
    bool Restore(const AccessTree& tree);
    void SetFocused(engine::Element* element);
    void MarkFocused(AccessTree& tree) const;
    const AccessNode* FocusedNode() const;
    bool ChooseInGroup(const AccessNode& node, int direction);

    struct Id {
        engine::Weak<engine::Element> element;
        int id;
    };

    UiSystem& ui_;
    AccessTree tree_;
    std::function<void()> onTreeChanged_;
    engine::Weak<engine::Element> focused_;
    // Controls that had the focus when a screen covered them, the latest last.
    std::vector<engine::Weak<engine::Element>> covered_;
    std::vector<Id> ids_;
    int nextId_ = 1;
    bool keysInUse_ = false;
    bool untold_ = false;  // the tree changed since the listener last heard
};

}  // namespace zephyl::ui
