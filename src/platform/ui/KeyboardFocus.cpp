/*
 * Holds the keyboard's focus on a tree built anew from the UI at each refresh, and turns keys into
 * focus moves or accessibility actions. A refresh numbers the nodes, places the focus and marks
 * it, and only then compares the result with the stored tree. Move and PressKey refresh first
 * because they act on nodes of the stored tree. Changes of tree and of focus raise one shared
 * flag, which EndFrame lowers as it tells the listener.
 */
#include "platform/ui/KeyboardFocus.h"

#include <algorithm>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/ui/AccessActions.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::ui {

namespace {

// Enough to come back through every screen a user stacks; older ones are dropped.
constexpr std::size_t kRememberedScreens = 16;

bool IsAlive(const engine::Element* element) { return element && !element->DestroyPending(); }

}  // namespace

bool KeyboardFocus::Refresh() {
    AccessTree tree = BuildAccessTree(ui_);
    AssignIds(tree);
    PlaceFocus(tree);
    MarkFocused(tree);
    const bool changed = !(tree == tree_);
    tree_ = std::move(tree);
    // Accumulates, because a key handled earlier in the frame may already have stored the new
    // tree; the refresh in EndFrame then sees no difference.
    untold_ |= changed;
    return changed;
}

void KeyboardFocus::EndFrame() {
    Refresh();
    if (!untold_) return;
    // Lowered before the call, so that a focus change made by the listener is kept for the next
    // telling.
    untold_ = false;
    if (onTreeChanged_) onTreeChanged_();
}

// An element keeps its number while it lives, even when out of the tree, and numbers are not
// reused: with 1, 2 and 3 given and 2 destroyed, a new element gets 4.
void KeyboardFocus::AssignIds(AccessTree& tree) {
    std::erase_if(ids_, [](const Id& id) { return !id.element.Get(); });
    for (AccessNode& node : tree.nodes) {
        auto known = std::find_if(ids_.begin(), ids_.end(),
                                  [&](const Id& id) { return id.element == node.element; });
        if (known == ids_.end()) known = ids_.insert(ids_.end(), {node.element, nextId_++});
        node.id = known->id;
    }
}

void KeyboardFocus::PlaceFocus(const AccessTree& tree) {
    engine::Element* current = focused_.Get();
    if (current && tree.Find(*current)) return;
    if (Restore(tree)) return;
    if (IsAlive(current)) {
        // Removing an earlier entry first keeps a control in the list only once, at the end.
        std::erase_if(covered_, [&](const auto& e) { return e.Get() == current; });
        covered_.push_back(current);
        if (covered_.size() > kRememberedScreens) covered_.erase(covered_.begin());
    }
    const std::vector<int> order = tree.FocusOrder();
    SetFocused(order.empty() ? nullptr : tree.nodes[order.front()].element.Get());
}

bool KeyboardFocus::Restore(const AccessTree& tree) {
    while (!covered_.empty()) {
        engine::Element* back = covered_.back().Get();
        if (!IsAlive(back)) {
            covered_.pop_back();
            continue;
        }
        // The latest living entry is still covered, so the search stops; older entries wait
        // beneath it.
        if (!tree.Find(*back)) return false;
        covered_.pop_back();
        SetFocused(back);
        return true;
    }
    return false;
}

void KeyboardFocus::SetFocused(engine::Element* element) {
    engine::Element* previous = focused_.Get();
    if (previous == element) return;
    focused_ = element;
    untold_ = true;  // the focused node is part of the tree
    // Only the ring shows the focus: without it nothing is drawn anew, so a screen at rest
    // stays at rest when the focus comes back to it.
    if (keysInUse_) ui_.GetEngine().MarkChanged();
    // Typing goes where the keyboard's focus is: a field reached by Tab takes it, one left
    // gives it up.
    InputSystem& input = ui_.Input();
    InputField* field = element ? element->GetComponent<InputField>() : nullptr;
    // While no keys are in use, a refresh can place the focus on a field without starting to edit
    // it.
    if (field && keysInUse_ && field->IsInteractable()) {
        input.SetFocus(field);
    } else if (InputField* editing = input.Focused();
               editing && previous && &editing->GetElement() == previous) {
        // Only the field that the keyboard's focus is leaving stops editing; one being edited
        // elsewhere is left alone.
        input.SetFocus(nullptr);
    }
}

void KeyboardFocus::MarkFocused(AccessTree& tree) const {
    for (AccessNode& node : tree.nodes)
        node.state.focused = node.element.Get() == focused_.Get() && focused_.Get();
}

const AccessNode* KeyboardFocus::FocusedNode() const {
    engine::Element* focused = focused_.Get();
    return focused ? tree_.Find(*focused) : nullptr;
}

void KeyboardFocus::Move(int direction) {
    Refresh();
    // A field the pointer gave the focus is where Tab goes on from.
    if (InputField* editing = ui_.Input().Focused(); editing && tree_.Find(editing->GetElement()))
        SetFocused(&editing->GetElement());
    const bool wasInUse = keysInUse_;
    keysInUse_ = true;
    ui_.GetEngine().MarkChanged();
    if (!wasInUse && FocusedNode()) return;
    const std::vector<int> order = tree_.FocusOrder();
    if (order.empty()) return;
    const auto count = static_cast<int>(order.size());
    // These starting values stand when the focused control is not in the order. Otherwise the
    // double remainder wraps both ways: from 0 of 5 with -1, (-1 % 5 + 5) % 5 = 4.
    int next = direction > 0 ? 0 : count - 1;
    for (int i = 0; i < count; ++i)
        if (tree_.nodes[order[i]].element.Get() == focused_.Get())
            next = ((i + direction) % count + count) % count;
    SetFocused(tree_.nodes[order[next]].element.Get());
    // Marks the stored tree in place, so the next refresh may find no change; the flag raised in
    // SetFocused still brings the listener its call.
    MarkFocused(tree_);
}

bool KeyboardFocus::PressKey(Key key) {
    if (!keysInUse_) return false;
    Refresh();
    const AccessNode* node = FocusedNode();
    if (!node) return false;
    engine::Element& element = *node->element.Get();
    auto perform = [&](AccessAction action) {
        return node->Has(action) && PerformAccessAction(ui_, element, action);
    };
    const bool forward = key == Key::Down || key == Key::Right;
    const bool back = key == Key::Up || key == Key::Left;
    switch (node->role) {
        case AccessRole::Radio:
            if (forward || back) return ChooseInGroup(*node, forward ? 1 : -1);
            break;
        case AccessRole::Slider: {
            if (!forward && !back) break;
            // A slider grows to the right and upwards; a wheel's next item is below it.
            const bool wheel = element.GetComponent<Slider>() == nullptr;
            const bool grow = wheel ? forward : key == Key::Up || key == Key::Right;
            return perform(grow ? kIncrement : kDecrement);
        }
        case AccessRole::List:
        case AccessRole::WebContent:
            if (key == Key::Down || key == Key::Up)
                return perform(key == Key::Down ? kScrollForward : kScrollBackward);
            break;
        default:
            break;
    }
    // Enter and Space get here for every role, since the cases above return only for arrows.
    if (key == Key::Enter || key == Key::Space) return perform(kActivate);
    return false;
}

// Gathers the group's toggles in focus order and steps round them: from the last of three, (2 + 1)
// % 3 = 0. The chosen one takes the focus and is switched on at once.
bool KeyboardFocus::ChooseInGroup(const AccessNode& node, int direction) {
    const ToggleGroup* group = node.element.Get()->GetComponent<Toggle>()->Group();
    std::vector<int> members;
    for (int index : tree_.FocusOrder()) {
        const auto* toggle = tree_.nodes[index].element.Get()->GetComponent<Toggle>();
        if (toggle && toggle->Group() == group) members.push_back(index);
    }
    const auto at = std::find_if(members.begin(), members.end(), [&](int index) {
        return tree_.nodes[index].element == node.element;
    });
    const auto count = static_cast<std::ptrdiff_t>(members.size());
    const std::ptrdiff_t next = ((at - members.begin() + direction) % count + count) % count;
    engine::Element* chosen = tree_.nodes[members[static_cast<std::size_t>(next)]].element.Get();
    SetFocused(chosen);
    MarkFocused(tree_);
    chosen->GetComponent<Toggle>()->SetIsOn(true);
    return true;
}

// The id is looked up without a refresh, so the element may have gone since the tree was stored;
// the weak reference is then empty and the answer is false.
bool KeyboardFocus::Perform(int id, AccessAction action) {
    const AccessNode* node = tree_.FindId(id);
    if (!node || !node->Has(action)) return false;
    engine::Element* element = node->element.Get();
    return element && PerformAccessAction(ui_, *element, action);
}

}  // namespace zephyl::ui
