#include "platform/ui/Button.h"

#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/Graphic.h"

namespace zephyl::ui {

void Button::SetDisabledGraphic(engine::Element* graphic) {
    disabledGraphic_ = graphic;
    ShowDisabledGraphic();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (AcceptsInput()) onClick.Raise(*this, "onClick");
}

void Button::OnPointerDown(const PointerEvent&) {
    if (AcceptsInput()) ShowPressed(true);
}

void Button::OnPointerUp(const PointerEvent&) { ShowPressed(false); }

void Button::ShowPressed(bool pressed) {
    constexpr engine::Color kPressedTint{200, 200, 200, 255};
    if (auto* graphic = GetElement().GetComponent<Graphic>())
        graphic->SetTint(pressed ? kPressedTint : engine::Color{});
}

void Button::Describe(engine::PropertyIO& io) {
    Selectable::Describe(io);
    io.Ref("disabledGraphic", disabledGraphic_);
}

void Button::ShowDisabledGraphic() {
    if (engine::Element* graphic = disabledGraphic_.Get()) graphic->SetActive(!IsInteractable());
}

}  // namespace zephyl::ui
