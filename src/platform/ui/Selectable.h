#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Weak.h"
#include "platform/ui/ColorFade.h"
#include "platform/ui/PointerEvents.h"

namespace zephyl::ui {

class Graphic;

// The tints of a control's states, multiplied over its target graphic's colour. The defaults
// leave a control at rest as drawn, darken it by about a fifth while pressed and fade it to half
// while it cannot be used.
struct ColorBlock {
    engine::Color normal{255, 255, 255, 255};
    engine::Color highlighted{245, 245, 245, 255};
    engine::Color pressed{200, 200, 200, 255};
    engine::Color selected{245, 245, 245, 255};
    engine::Color disabled{200, 200, 200, 128};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

// Base of the controls a user operates (buttons, toggles, sliders, input fields). A control that
// is not interactable ignores the pointer.
//
// A control shows its state on its target graphic (the one the view names, else the graphic on
// its own element) as a tint over the graphic's own colour, which stays as the app set it: normal,
// highlighted while a mouse is over it, pressed while a finger holds it, selected while it has the
// focus, disabled while it is not interactable. A change of state cross-fades the tint over the
// fade duration, asking the engine for the next frames only while the fade runs. A control that
// was not active in the previous frame shows its state at once, as a screen's first frame must.
class Selectable : public engine::Component, public PressHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class Transition { None, ColorTint };

    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable);

    State CurrentState() const;
    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // The tint the target graphic shows now (white when none).
    engine::Color ShownTint() const { return fade_.Current(); }

    // The pointer of a mouse moved onto or off the control; touch screens have no such state.
    void SetPointerOver(bool over);

    void OnPointerDown(const PointerEvent& event) final;
    void OnPointerUp(const PointerEvent& event) final;
    void Describe(engine::PropertyIO& io) override;

protected:
    Selectable() = default;
    // Interactable, enabled and in an active part of the tree.
    bool AcceptsInput() const { return interactable_ && IsActive(); }
    // Called after the interactable switch changed, so a control can show it.
    virtual void OnInteractableChanged() {}
    // A press the control took (it is interactable); it already shows pressed.
    virtual void OnPress(const PointerEvent& /*event*/) {}
    // Shows the state before the control's first frame is drawn.
    void OnFirstShow() override;
    // Moves the fade on and follows the focus; a control that overrides it calls this first.
    void OnFrame(float dt) override;
    // Lets go of a press and hands the graphic back untinted; a control that overrides it calls
    // this too.
    void OnDisable() override;

private:
    bool IsSelected() const;
    // Starts the move to the current state's tint, or jumps there when `instant`.
    void ShowState(bool instant);
    bool ShownLastFrame() const;
    void ApplyTint();

    bool interactable_ = true;
    bool pressed_ = false;
    bool pointerOver_ = false;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    engine::Weak<Graphic> targetGraphic_;
    // The graphic that carries this control's tint, so a new target can hand it back clean.
    engine::Weak<Graphic> tinted_;
    ColorFade fade_;
    std::uint64_t lastFrame_ = 0;  // the last frame whose OnFrame this control had
    std::uint64_t fadeStartFrame_ = 0;
};

}  // namespace zephyl::ui
