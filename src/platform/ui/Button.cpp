/*
 * Raises the click signal if input is accepted at that moment, and keeps an optional element's
 * active state opposite to the button's interactable state.
 */
#include "platform/ui/Button.h"

#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"

namespace zephyl::ui {

void Button::SetDisabledGraphic(engine::Element* graphic) {
    disabledGraphic_ = graphic;
    // Applied at once, since the new element would otherwise keep its state until the next enable
    // or interactable change.
    ShowDisabledGraphic();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (AcceptsInput()) onClick.Raise(*this, "onClick");
}

void Button::Describe(engine::PropertyIO& io) {
    Selectable::Describe(io);
    io.Ref("disabledGraphic", disabledGraphic_);
}

void Button::ShowDisabledGraphic() {
    if (engine::Element* graphic = disabledGraphic_.Get()) graphic->SetActive(!IsInteractable());
}

}  // namespace zephyl::ui
