/*
 * Reduces a control's flags and the focus to one state and shows that state as a tint on a
 * graphic. Setters and pointer events change a flag and call ShowState, which picks the colour,
 * jumps or starts the fade and has ApplyTint put the result on the graphic. OnFrame moves a
 * running fade on and calls ShowState again, which is how a change of focus gets noticed, as no
 * event here reports it. The last frame number recorded by OnFrame and OnFirstShow decides whether
 * a change may fade or has to show at once.
 */
#include "platform/ui/Selectable.h"

#include <array>
#include <string_view>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::ui {

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    GetElement().MarkChanged();
    OnInteractableChanged();
    ShowState(!ShownLastFrame());
}

// The order of the tests is the priority: a focused field with the mouse over it shows
// Highlighted, and a control that is not interactable shows Disabled even while pressed.
Selectable::State Selectable::CurrentState() const {
    if (!interactable_) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (pointerOver_) return State::Highlighted;
    if (IsSelected()) return State::Selected;
    return State::Normal;
}

void Selectable::SetTransition(Transition transition) {
    transition_ = transition;
    ShowState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    ShowState(true);
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* graphic = targetGraphic_.Get()) return graphic;
    return GetElement().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    ShowState(true);
}

void Selectable::SetPointerOver(bool over) {
    if (pointerOver_ == over) return;
    pointerOver_ = over;
    ShowState(false);
}

void Selectable::OnPointerDown(const PointerEvent& event) {
    if (!AcceptsInput()) return;
    pressed_ = true;
    ShowState(false);
    OnPress(event);
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // A release counts only after a press this control accepted; OnDisable clears the flag too, so
    // a release that comes later changes nothing.
    if (!pressed_) return;
    pressed_ = false;
    ShowState(false);
}

void Selectable::OnFirstShow() {
    // Counts as a shown frame, so the next OnFrame does not take the control for a resumed one and
    // jump.
    lastFrame_ = GetEngine().Frame();
    ShowState(true);
}

void Selectable::OnFrame(float dt) {
    // Must be read before lastFrame_ is overwritten, or the control would always seem to have been
    // shown.
    const bool resumed = !ShownLastFrame();
    lastFrame_ = GetEngine().Frame();
    if (resumed) return ShowState(true);
    // The frame that starts a fade shows its start: the time since the previous frame (an idle
    // shell's wait, say) belongs to no fade.
    if (fade_.Running() && fadeStartFrame_ != lastFrame_) fade_.Advance(dt);
    ShowState(false);
}

void Selectable::OnDisable() {
    pressed_ = false;
    fade_.Jump(engine::Color{});
    // Only the graphic it tinted: while its element is torn down, the others may be gone.
    if (Graphic* graphic = tinted_.Get()) graphic->SetTint(engine::Color{});
    tinted_ = nullptr;
}

bool Selectable::ShownLastFrame() const {
    const engine::Engine* engine = GetElement().GetEngine();
    // Zero means no frame yet. With lastFrame_ 41 the answer is true in frames 41 and 42 and false
    // from 43 on.
    return engine && lastFrame_ != 0 && lastFrame_ + 1 >= engine->Frame();
}

bool Selectable::IsSelected() const {
    engine::Engine* engine = GetElement().GetEngine();
    if (!engine) return false;
    const InputField* focused = UiSystem::Of(*engine).Input().Focused();
    return focused && static_cast<const Selectable*>(focused) == this;
}

void Selectable::ShowState(bool instant) {
    // With Transition::None this default colour stays the target, so the graphic goes back to
    // untinted.
    engine::Color target{};
    if (transition_ == Transition::ColorTint) {
        engine::Color color = colors_.normal;
        switch (CurrentState()) {
            case State::Normal:
                break;
            case State::Highlighted:
                color = colors_.highlighted;
                break;
            case State::Pressed:
                color = colors_.pressed;
                break;
            case State::Selected:
                color = colors_.selected;
                break;
            case State::Disabled:
                color = colors_.disabled;
                break;
        }
        target = Multiplied(color, colors_.colorMultiplier);
    }
    engine::Engine* engine = GetElement().GetEngine();
    // Without an engine there are no frames to run a fade, so the tint jumps.
    if (instant || !engine) {
        fade_.Jump(target);
    } else if (target != fade_.Target()) {
        // Only a new target starts a fade. OnFrame comes through here each time, and restarting
        // towards the same colour would keep the fade from ever finishing.
        fade_.Start(target, colors_.fadeDuration);
        fadeStartFrame_ = engine->Frame();
    }
    ApplyTint();
    if (engine && fade_.Running()) engine->RequestNextFrame();
}

void Selectable::ApplyTint() {
    Graphic* graphic = TargetGraphic();
    Graphic* previous = tinted_.Get();
    // The target can also change without SetTargetGraphic, when the weak reference comes back null
    // and TargetGraphic falls back to the element's own graphic.
    if (previous && previous != graphic) previous->SetTint(engine::Color{});
    tinted_ = graphic;
    if (graphic) graphic->SetTint(fade_.Current());
}

void Selectable::Describe(engine::PropertyIO& io) {
    // The names stand in the order of the Transition values.
    static constexpr std::array<std::string_view, 2> kTransitions{"None", "ColorTint"};
    io.Field("interactable", interactable_);
    EnumField(io, "transition", transition_, kTransitions);
    io.Ref("targetGraphic", targetGraphic_);
    io.Field("normalColor", colors_.normal);
    io.Field("highlightedColor", colors_.highlighted);
    io.Field("pressedColor", colors_.pressed);
    io.Field("selectedColor", colors_.selected);
    io.Field("disabledColor", colors_.disabled);
    io.Field("colorMultiplier", colors_.colorMultiplier);
    io.Field("fadeDuration", colors_.fadeDuration);
}

}  // namespace zephyl::ui
