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
//
// A stored view marks the button that a phone's back key presses on its screen with "goesBack"
// (a close cross, a back chevron, a dialog's background); BackButtonOf finds it.
class Button : public Selectable, public ClickHandler {
public:
    static constexpr std::string_view kTypeName = "Button";

    Signal<> onClick;

    bool GoesBack() const { return goesBack_; }
    void SetGoesBack(bool goesBack) { goesBack_ = goesBack; }
    // Raises onClick as a tap would, when the button takes input now; false when it does not.
    bool Press();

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
    bool goesBack_ = false;
};

// The first button marked "goesBack" under `root` (itself included) that takes input now, or
// null: the front-most first, as the view draws later children over earlier ones.
Button* BackButtonOf(const engine::Element& root);

// Whether anything under `root` would take a tap: an active graphic that is a target of pointer
// input. A screen without one (a host of toasts) is looked through.
bool TakesPointerInput(const engine::Element& root);

}  // namespace zephyl::ui
