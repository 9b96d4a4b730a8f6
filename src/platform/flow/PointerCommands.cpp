/*
 * Carries out the commands that act on an element with a finger: tap, press, release, set and
 * drag. Each first waits for its element and takes a screen point from that wait, and only a
 * passed wait leads to any input. The finger functions then step the engine's frames themselves.
 * The parser has joined a role and its label and checked the arguments by the kinds registered at
 * the end, so the handlers index `args` directly.
 */
#include "platform/flow/PointerCommands.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/engine/Element.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/ElementSteps.h"
#include "platform/flow/Fingers.h"
#include "platform/flow/FlowDriver.h"
#include "platform/flow/Numbers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Visibility.h"

namespace zephyl::flow {

namespace {

using engine::Element;

// Waits until the element can be touched, then puts the finger on it with `touch`.
Outcome TouchElement(FlowDriver& driver, const FlowCommand& command,
                     void (*touch)(FlowDriver&, engine::Vec2)) {
    // AwaitTouch fills in both, and they are used only when it passed. Tap and Press differ just
    // in the function they hand over.
    Element* element = nullptr;
    engine::Vec2 point;
    Outcome outcome = AwaitTouch(driver, command.args[0], element, point);
    if (outcome.passed) touch(driver, point);
    return outcome;
}

Outcome Tap(FlowDriver& driver, const FlowCommand& command) {
    return TouchElement(driver, command, TapAt);
}

Outcome Press(FlowDriver& driver, const FlowCommand& command) {
    return TouchElement(driver, command, PressAt);
}

// Lifts the held finger over the element as it is now: over the control it pressed, that is a tap.
// A finger is lifted whatever covers the element, so only its being on the screen is waited for.
Outcome Release(FlowDriver& driver, const FlowCommand& command) {
    // Taken afresh by each check, so the finger lifts where the element is now, even if it moved
    // since the press. There is no hit test here: a popup that opened under the held finger does
    // not block the release.
    engine::Vec2 point;
    Outcome outcome = driver.WaitFor([&] {
        return OnElement(driver, command.args[0], [&](Element& e) {
            const ui::Visibility v = ui::CheckVisibility(driver.Ui(), e);
            if (!v.visible) return Outcome::Fail("not visible: " + v.reason);
            point = v.centre;
            return Outcome::Pass();
        });
    });
    if (outcome.passed) ReleaseAt(driver, point);
    return outcome;
}

// Exact lower-case words only; "On" or "1" gives nothing.
std::optional<bool> ParseSwitch(const std::string& value) {
    if (value == "on" || value == "true") return true;
    if (value == "off" || value == "false") return false;
    return std::nullopt;
}

Outcome Set(FlowDriver& driver, const FlowCommand& command) {
    const std::string& value = command.args[1];
    Element* element = nullptr;
    engine::Vec2 point;
    // An extra condition for the wait, so a control that is disabled at first may still become
    // ready before the timeout. `control` is read only after the test for a toggle or slider,
    // which it relies on to be there.
    const ElementCheck ready = [](Element& e) {
        const auto* control = e.GetComponent<ui::Selectable>();
        if (!e.GetComponent<ui::Toggle>() && !e.GetComponent<ui::Slider>())
            return Outcome::Fail("'" + e.Name() + "' is neither a toggle nor a slider");
        return control->IsInteractable() ? Outcome::Pass()
                                         : Outcome::Fail("it is not interactable");
    };
    if (Outcome outcome = AwaitTouch(driver, command.args[0], element, point, ready);
        !outcome.passed)
        return outcome;
    if (auto* toggle = element->GetComponent<ui::Toggle>()) {
        // VALUE has no kind in the grammar, since what fits depends on the control found. A wrong
        // one is therefore reported when the command runs, not when the flow is parsed.
        const std::optional<bool> on = ParseSwitch(value);
        if (!on) return Outcome::Fail("a toggle is set on or off, not " + Quoted(value));
        // A tap flips the toggle, so one already in the wanted state is left alone and the command
        // passes without a tap. The state is read again afterwards because the tap may not take,
        // as when a group keeps its toggle on.
        if (toggle->IsOn() != *on) TapAt(driver, point);
        if (toggle->IsOn() != *on)
            return Outcome::Fail(std::string("it stayed ") + (toggle->IsOn() ? "on" : "off") +
                                 (toggle->Group() ? " (its group keeps one toggle on)" : ""));
        return Outcome::Pass();
    }
    auto* slider = element->GetComponent<ui::Slider>();
    const std::optional<double> number = ParseDecimal(value);
    // Sorted because a slider's minimum may be the larger number: 10 and 0 give the range 0 to 10.
    // Both ends are allowed.
    const float low = std::min(slider->MinValue(), slider->MaxValue());
    const float high = std::max(slider->MinValue(), slider->MaxValue());
    if (!number || *number < low || *number > high)
        return Outcome::Fail("a slider value from " + std::to_string(low) + " to " +
                             std::to_string(high) + ", not " + Quoted(value));
    // The value a finger leaves, with its callbacks, as a user's change.
    slider->SetValue(static_cast<float>(*number));
    // Gives the app one frame with the new value before the next command looks at it.
    driver.StepFrame();
    return Outcome::Pass();
}

Outcome Drag(FlowDriver& driver, const FlowCommand& command) {
    Element* element = nullptr;
    engine::Vec2 point;
    if (Outcome outcome = AwaitTouch(driver, command.args[0], element, point); !outcome.passed)
        return outcome;
    const float scale = PixelsPerUnit(*element);
    // The flow gives canvas units, DragFrom wants screen pixels. At 2 pixels a unit, `drag PATH 0
    // 200 10` covers 400 pixels, 40 in each of 10 moves. The numbers are dereferenced unchecked
    // because the parser refuses a line whose Signed or Count arguments do not parse.
    const engine::Vec2 by{static_cast<float>(*ParseDecimal(command.args[1])) * scale,
                          static_cast<float>(*ParseDecimal(command.args[2])) * scale};
    const int steps = command.args.size() > 3 ? static_cast<int>(*ParseCount(command.args[3])) : 10;
    DragFrom(driver, point, by, steps);
    return Outcome::Pass();
}

}  // namespace

// The kinds stand in the order of the arguments in the usage text. The handlers depend on them:
// Drag reads its numbers without a test because they are declared Signed and Count here, so
// changing a kind means changing its handler too. The usage text is also what a wrong argument
// count reports.
void AddPointerCommands(CommandRegistry& commands) {
    using K = ArgKind;
    commands.AddSection(
        "Pointer",
        "A finger on the screen. Each waits (up to the timeout) until its element can be touched: "
        "visible, and the element itself or something inside it takes a tap at its centre; a "
        "covered or hidden element fails with what is in the way.");
    commands.AddAction({{"tap PATH", {K::Path}},
                        "presses and releases at the element's centre through hit-testing",
                        "tap Privacypanel/btn_agree"},
                       Tap);
    commands.AddAction({{"press PATH", {K::Path}},
                        "puts a finger of its own down at the element's centre and leaves it "
                        "there (taps meanwhile do not lift it)",
                        "press Privacypanel/btn_agree"},
                       Press);
    commands.AddAction({{"release PATH", {K::Path}},
                        "lifts the held finger over the element as it is now, whatever covers it; "
                        "over the control it pressed, that is a tap",
                        "release Privacypanel/btn_agree"},
                       Release);
    commands.AddAction({{"set PATH VALUE", {K::Path}},
                        "a slider to VALUE (as a finger leaves it, with its callbacks); a toggle "
                        "on or off by tapping it",
                        "set Vippanel/agreeToggle on"},
                       Set);
    commands.AddAction({{"drag PATH DX DY [STEPS]", {K::Path, K::Signed, K::Signed, K::Count}},
                        "presses at the element's centre, moves by DX, DY canvas units (y "
                        "upwards) in STEPS frames (10), then lets go",
                        "drag DatePicker/month 0 200 10"},
                       Drag);
}

}  // namespace zephyl::flow
