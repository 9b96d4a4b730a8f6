#pragma once

#include "platform/engine/Component.h"

namespace zephyl::ui {

// Base of the controls a user operates (buttons, toggles, sliders, input
// fields). A control that is not interactable ignores the pointer.
class Selectable : public engine::Component {
public:
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable);

    void Describe(engine::PropertyIO& io) override;

protected:
    Selectable() = default;
    // Interactable, enabled and in an active part of the tree.
    bool AcceptsInput() const { return interactable_ && IsActive(); }
    // Called after the interactable switch changed, so a control can show it.
    virtual void OnInteractableChanged() {}

private:
    bool interactable_ = true;
};

}  // namespace zephyl::ui
