/*
 * Carries out accessibility actions by calling the components of an element. PerformAccessAction
 * turns the action into a direction of 1 or -1, or into an activation, and a helper looks for
 * fitting components in a fixed order. Once a slider, button, toggle or text field is found, it
 * decides the answer and later kinds are not tried.
 */
#include "platform/ui/AccessActions.h"

#include "platform/engine/Element.h"
#include "platform/ui/Adjustable.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WebView.h"

namespace zephyl::ui {

namespace {

constexpr float kSliderStep = 0.1f;   // of the slider's range
constexpr float kScrollShare = 0.8f;  // of the view's height, so a line stays in sight

bool Step(engine::Element& element, int direction) {
    if (auto* slider = element.GetComponent<Slider>()) {
        if (!slider->IsInteractable()) return false;
        const float step = (slider->MaxValue() - slider->MinValue()) * kSliderStep;
        // A range from 20 to 70 moves by 5. The answer is true even if the value was already at
        // its end.
        slider->SetValue(slider->GetValue() + step * static_cast<float>(direction));
        return true;
    }
    if (auto* wheel = element.GetComponent<Adjustable>(); wheel && wheel->Adjusts()) {
        wheel->Adjust(direction);
        return true;
    }
    return false;
}

bool Scroll(engine::Element& element, int direction) {
    const float share = kScrollShare * static_cast<float>(direction);
    if (auto* web = element.GetComponent<WebView>()) {
        // A view 500 high scrolls by 400, backward with a negative sign.
        web->ScrollBy(share * element.LocalRect().height);
        return true;
    }
    if (auto* scroll = element.GetComponent<ScrollRect>()) {
        // Forward shows what is below: the content moves up.
        scroll->MoveContentBy({0, share * scroll->Viewport().LocalRect().height});
        // The share is of the viewport, not of the element holding the scroll component.
        return true;
    }
    return false;
}

bool Activate(UiSystem& ui, engine::Element& element) {
    // Press itself answers whether it worked; the kinds below are asked first whether they take
    // input.
    if (auto* button = element.GetComponent<Button>()) return button->Press();
    if (auto* toggle = element.GetComponent<Toggle>()) {
        if (!toggle->IsInteractable()) return false;
        // Goes through the click handler, so the toggle's own rules for a click apply.
        toggle->OnPointerClick({});
        return true;
    }
    if (auto* field = element.GetComponent<InputField>()) {
        if (!field->IsInteractable()) return false;
        ui.Input().SetFocus(field);
        return true;
    }
    return false;
}

}  // namespace

bool PerformAccessAction(UiSystem& ui, engine::Element& element, AccessAction action) {
    switch (action) {
        case kActivate:
            return Activate(ui, element);
        case kToggle:
            return element.GetComponent<Toggle>() && Activate(ui, element);
        case kIncrement:
            return Step(element, 1);
        case kDecrement:
            return Step(element, -1);
        case kScrollForward:
            return Scroll(element, 1);
        case kScrollBackward:
            return Scroll(element, -1);
    }
    // Reached only by a value that none of the cases names.
    return false;
}

}  // namespace zephyl::ui
