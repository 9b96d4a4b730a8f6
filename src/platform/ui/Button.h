#pragma once

#include <string_view>

#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"

namespace zephyl::ui {

// Calls onClick when tapped while interactable.
class Button : public Selectable, public ClickHandler {
public:
    static constexpr std::string_view kTypeName = "Button";

    Signal<> onClick;

    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace zephyl::ui
