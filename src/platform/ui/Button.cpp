#include "platform/ui/Button.h"

namespace zephyl::ui {

void Button::OnPointerClick(const PointerEvent&) {
    if (AcceptsInput()) onClick.Raise(*this, "onClick");
}

}  // namespace zephyl::ui
