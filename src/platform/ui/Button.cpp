/*
 * Raises a button's click, keeps its disabled graphic in step with its state, and searches element
 * trees for the back button and for anything that takes taps. Both searches check the root's whole
 * ancestry once, then only each child's own flag on the way down.
 */
#include "platform/ui/Button.h"

#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/Graphic.h"

namespace zephyl::ui {

void Button::SetDisabledGraphic(engine::Element* graphic) {
    disabledGraphic_ = graphic;
    // Applied at once, as the state may not change again soon.
    ShowDisabledGraphic();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

bool Button::Press() {
    // A tap and a call from code both pass this check.
    if (!AcceptsInput()) return false;
    onClick.Raise(*this, "onClick");
    return true;
}

void Button::Describe(engine::PropertyIO& io) {
    Selectable::Describe(io);
    io.Ref("disabledGraphic", disabledGraphic_);
    io.Field("goesBack", goesBack_);
}

void Button::ShowDisabledGraphic() {
    if (engine::Element* graphic = disabledGraphic_.Get()) graphic->SetActive(!IsInteractable());
}

namespace {

// Both walk only active elements, below a root known to be active.
Button* ActiveBackButtonOf(const engine::Element& element) {
    // Goes from the last child to the first, because later children are drawn in front.
    for (std::size_t i = element.ChildCount(); i > 0; --i) {
        const engine::Element& child = *element.Child(i - 1);
        if (!child.ActiveSelf()) continue;
        if (Button* found = ActiveBackButtonOf(child)) return found;
    }
    // Looked at only after the children, so a dialog's marked background gives way to a marked
    // cross inside it.
    Button* button = element.GetComponent<Button>();
    return button && button->GoesBack() && button->IsInteractable() && button->IsActive() ? button
                                                                                          : nullptr;
}

bool ActiveTakesPointerInput(const engine::Element& element) {
    const Graphic* graphic = element.GetComponent<Graphic>();
    // One hit is enough, so the search stops there.
    if (graphic && graphic->IsActive() && graphic->IsRaycastTarget()) return true;
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        const engine::Element& child = *element.Child(i);
        if (child.ActiveSelf() && ActiveTakesPointerInput(child)) return true;
    }
    return false;
}

}  // namespace

Button* BackButtonOf(const engine::Element& root) {
    return root.ActiveInHierarchy() ? ActiveBackButtonOf(root) : nullptr;
}

bool TakesPointerInput(const engine::Element& root) {
    return root.ActiveInHierarchy() && ActiveTakesPointerInput(root);
}

}  // namespace zephyl::ui
