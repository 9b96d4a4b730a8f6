#pragma once

#include <string_view>

#include "platform/engine/Weak.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"

namespace zephyl::engine {
class Element;
}

namespace zephyl::ui {

// Calls onClick when tapped while interactable. A press shows as soon as the finger is down, before
// the release decides whether it was a tap (the tint of Selectable). The `disabledGraphic` element,
// when the view gives one (a veil over the button, say), is shown exactly while the button is not
// interactable, so a button that cannot be pressed also looks it.
class Button : public Selectable, public ClickHandler {
public:
    static constexpr std::string_view kTypeName = "Button";

    Signal<> onClick;

    engine::Element* GetDisabledGraphic() const { return disabledGraphic_.Get(); }
    void SetDisabledGraphic(engine::Element* graphic);

    void OnPointerClick(const PointerEvent& event) override;
    void Describe(engine::PropertyIO& io) override;

protected:
    void OnEnable() override { ShowDisabledGraphic(); }
    void OnInteractableChanged() override { ShowDisabledGraphic(); }

private:
    void ShowDisabledGraphic();

    engine::Weak<engine::Element> disabledGraphic_;
};

}  // namespace zephyl::ui
