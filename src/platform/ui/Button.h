#pragma once

#include <string_view>

#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"

namespace zephyl::ui {

// Calls onClick when tapped while interactable. While a finger holds it down, the graphic on its
// element is drawn darker, so a press shows before the release decides whether it was a tap.
class Button : public Selectable, public ClickHandler, public PressHandler {
public:
    static constexpr std::string_view kTypeName = "Button";

    Signal<> onClick;

    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    void ShowPressed(bool pressed);
};

}  // namespace zephyl::ui
