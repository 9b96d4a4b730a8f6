#include "platform/flow/ToolkitCommands.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HexColor.h"
#include "platform/engine/PlatformServices.h"
#include "platform/engine/ViewLoader.h"
#include "platform/flow/AccessibilityCommands.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/Fingers.h"
#include "platform/flow/FlowDriver.h"
#include "platform/flow/Numbers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/Visibility.h"
#include "platform/ui/WebView.h"

namespace zephyl::flow {

namespace {

using engine::Element;
using ElementCheck = std::function<Outcome(Element&)>;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Resolves the command's path argument and runs the check on the element.
Outcome OnElement(FlowDriver& driver, const std::string& path, const ElementCheck& check) {
    const Resolution found = driver.Resolve(ElementPath::Parse(path));
    if (!found.element) return Outcome::Fail(found.problem);
    return check(*found.element);
}

Outcome Anything(Element&) { return Outcome::Pass(); }

// Waits until the element at `path` passes `ready` and can be touched; then
// `element` and `point` say where.
Outcome AwaitTouch(FlowDriver& driver, const std::string& path, Element*& element,
                   engine::Vec2& point, const ElementCheck& ready = Anything) {
    return driver.WaitFor([&] {
        return OnElement(driver, path, [&](Element& e) {
            if (Outcome outcome = ready(e); !outcome.passed) return outcome;
            const Touch touch = TouchPoint(driver, e);
            if (!touch.point) return Outcome::Fail(touch.problem);
            element = &e;
            point = *touch.point;
            return Outcome::Pass();
        });
    });
}

// An input field that takes typing: tapped until it has the focus, unless it has it already
// (a selection made by keys stays). A tapped field has its caret at the end, wherever the tap
// fell on the text, so typing appends.
Outcome FocusField(FlowDriver& driver, const std::string& path, ui::InputField*& field) {
    if (const Resolution found = driver.Resolve(ElementPath::Parse(path)); found.element) {
        auto* focused = found.element->GetComponent<ui::InputField>();
        if (focused && focused->IsFocused()) {
            field = focused;
            return Outcome::Pass();
        }
    }
    Element* element = nullptr;
    engine::Vec2 point;
    const ElementCheck ready = [](Element& e) {
        const auto* f = e.GetComponent<ui::InputField>();
        if (!f) return Outcome::Fail("'" + e.Name() + "' is not an input field");
        return f->IsInteractable() ? Outcome::Pass()
                                   : Outcome::Fail("the input field is not interactable");
    };
    if (Outcome outcome = AwaitTouch(driver, path, element, point, ready); !outcome.passed)
        return outcome;
    TapAt(driver, point);
    field = element->GetComponent<ui::InputField>();
    if (!field || !field->IsFocused())
        return Outcome::Fail("the tap did not give the input field the focus");
    const std::size_t end = ui::CharacterCount(field->GetText());
    field->Select({end, end});
    return Outcome::Pass();
}

struct KeyName {
    std::string_view name;
    ui::Key key;
    bool shift;
};

// The keys a flow presses, named as the desktop's shortcuts are.
constexpr KeyName kKeyNames[] = {
    {"backspace", ui::Key::Backspace, false},
    {"delete", ui::Key::Delete, false},
    {"enter", ui::Key::Enter, false},
    {"left", ui::Key::Left, false},
    {"right", ui::Key::Right, false},
    {"home", ui::Key::Home, false},
    {"end", ui::Key::End, false},
    {"shift+left", ui::Key::Left, true},
    {"shift+right", ui::Key::Right, true},
    {"shift+home", ui::Key::Home, true},
    {"shift+end", ui::Key::End, true},
    {"ctrl+a", ui::Key::SelectAll, false},
    {"ctrl+c", ui::Key::Copy, false},
    {"ctrl+x", ui::Key::Cut, false},
    {"ctrl+v", ui::Key::Paste, false},
    {"ctrl+insert", ui::Key::Copy, false},
    {"shift+insert", ui::Key::Paste, false},
    {"shift+delete", ui::Key::Cut, false},
};

Outcome PressKey(FlowDriver& driver, const FlowCommand& command) {
    const std::string& name = command.args[1];
    const auto* known = std::find_if(std::begin(kKeyNames), std::end(kKeyNames),
                                     [&](const KeyName& k) { return k.name == name; });
    if (known == std::end(kKeyNames)) {
        std::string names;
        for (const KeyName& k : kKeyNames)
            names += (names.empty() ? "" : ", ") + std::string(k.name);
        return Outcome::Fail("no key " + Quoted(name) + " (one of " + names + ")");
    }
    ui::InputField* field = nullptr;
    if (Outcome outcome = FocusField(driver, command.args[0], field); !outcome.passed)
        return outcome;
    driver.Ui().Input().PressKey(known->key, known->shift);
    driver.StepFrame();
    return Outcome::Pass();
}

Outcome SetClipboard(FlowDriver& driver, const FlowCommand& command) {
    driver.GetEngine().Services().GetClipboard().SetText(command.args[0]);
    return Outcome::Pass();
}

Outcome ExpectClipboard(FlowDriver& driver, const FlowCommand& command) {
    // The clipboard is the user's text, but a flow's own: it may be shown.
    const std::string held = driver.GetEngine().Services().GetClipboard().Text();
    return held == command.args[0] ? Outcome::Pass() : Outcome::Fail("it holds " + Quoted(held));
}

Outcome Show(FlowDriver& driver, const FlowCommand& command) {
    if (!driver.Views()) return Outcome::Fail("this run has no stored views");
    try {
        driver.Views()->Instantiate(command.args[0], driver.GetEngine().Scene());
    } catch (const std::exception& e) {
        return Outcome::Fail(e.what());
    }
    driver.StepFrame();
    return Outcome::Pass();
}

// Waits until the element can be touched, then puts the finger on it with `touch`.
Outcome TouchElement(FlowDriver& driver, const FlowCommand& command,
                     void (*touch)(FlowDriver&, engine::Vec2)) {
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

Outcome Type(FlowDriver& driver, const FlowCommand& command) {
    return TypeInto(driver, command.args[0], command.args[1]);
}

Outcome Clear(FlowDriver& driver, const FlowCommand& command) {
    ui::InputField* field = nullptr;
    if (Outcome outcome = FocusField(driver, command.args[0], field); !outcome.passed)
        return outcome;
    field->SetText("");  // what selecting all and deleting does: one change
    driver.StepFrame();
    return Outcome::Pass();
}

std::optional<bool> ParseSwitch(const std::string& value) {
    if (value == "on" || value == "true") return true;
    if (value == "off" || value == "false") return false;
    return std::nullopt;
}

Outcome Set(FlowDriver& driver, const FlowCommand& command) {
    const std::string& value = command.args[1];
    Element* element = nullptr;
    engine::Vec2 point;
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
        const std::optional<bool> on = ParseSwitch(value);
        if (!on) return Outcome::Fail("a toggle is set on or off, not " + Quoted(value));
        if (toggle->IsOn() != *on) TapAt(driver, point);
        if (toggle->IsOn() != *on)
            return Outcome::Fail(std::string("it stayed ") + (toggle->IsOn() ? "on" : "off") +
                                 (toggle->Group() ? " (its group keeps one toggle on)" : ""));
        return Outcome::Pass();
    }
    auto* slider = element->GetComponent<ui::Slider>();
    const std::optional<double> number = ParseDecimal(value);
    const float low = std::min(slider->MinValue(), slider->MaxValue());
    const float high = std::max(slider->MinValue(), slider->MaxValue());
    if (!number || *number < low || *number > high)
        return Outcome::Fail("a slider value from " + std::to_string(low) + " to " +
                             std::to_string(high) + ", not " + Quoted(value));
    // The value a finger leaves, with its callbacks, as a user's change.
    slider->SetValue(static_cast<float>(*number));
    driver.StepFrame();
    return Outcome::Pass();
}

Outcome Drag(FlowDriver& driver, const FlowCommand& command) {
    Element* element = nullptr;
    engine::Vec2 point;
    if (Outcome outcome = AwaitTouch(driver, command.args[0], element, point); !outcome.passed)
        return outcome;
    const float scale = PixelsPerUnit(*element);
    const engine::Vec2 by{static_cast<float>(*ParseDecimal(command.args[1])) * scale,
                          static_cast<float>(*ParseDecimal(command.args[2])) * scale};
    const int steps = command.args.size() > 3 ? static_cast<int>(*ParseCount(command.args[3])) : 10;
    DragFrom(driver, point, by, steps);
    return Outcome::Pass();
}

Outcome Wait(FlowDriver& driver, const FlowCommand& command) {
    driver.StepFor(*ParseDecimal(command.args[0]));
    return Outcome::Pass();
}

// What is on the screen has settled: for that much virtual time no frame draws, and none asks for
// the next one at once (an animation would).
Outcome ExpectIdle(FlowDriver& driver, const FlowCommand& command) {
    engine::Engine& engine = driver.GetEngine();
    std::size_t busy = 0, frames = 0;
    const std::uint64_t stage =
        engine.AddStage(engine::Engine::Stage::Draw, [&](float) { ++busy; });
    const std::uint64_t first = engine.Frame();
    driver.StepFor(*ParseDecimal(command.args[0]));
    engine.RemoveStage(stage);
    frames = static_cast<std::size_t>(engine.Frame() - first);
    if (busy == 0 && !engine.NextFrameRequested()) return Outcome::Pass();
    return Outcome::Fail("drawn in " + std::to_string(busy) + " of " + std::to_string(frames) +
                         " frames" + (engine.NextFrameRequested() ? ", and asking for more" : ""));
}

Outcome Timeout(FlowDriver& driver, const FlowCommand& command) {
    driver.SetTimeout(*ParseDecimal(command.args[0]));
    return Outcome::Pass();
}

// A named message as the engine delivers it from outside (the host's callbacks come this way),
// for the entries a component offers by name only.
Outcome Message(FlowDriver& driver, const FlowCommand& command) {
    const std::string& target = command.args[0];
    const Resolution found = driver.Resolve(ElementPath::Parse(target));
    if (!found.element || !found.element->ActiveInHierarchy())
        return Outcome::Fail("no active element named '" + target + "'");
    driver.GetEngine().PostMessage(target, command.args[1],
                                   command.args.size() > 2 ? command.args[2] : std::string());
    driver.StepFrame();
    return Outcome::Pass();
}

Outcome ExpectVisible(FlowDriver& driver, const FlowCommand& command) {
    return OnElement(driver, command.args[0], [&](Element& e) {
        const ui::Visibility v = ui::CheckVisibility(driver.Ui(), e);
        return v.visible ? Outcome::Pass() : Outcome::Fail("not visible: " + v.reason);
    });
}

Outcome ExpectHidden(FlowDriver& driver, const FlowCommand& command) {
    // An element that does not exist cannot be seen either.
    const Resolution found = driver.Resolve(ElementPath::Parse(command.args[0]));
    if (!found.element) return Outcome::Pass();
    const ui::Visibility v = ui::CheckVisibility(driver.Ui(), *found.element);
    if (!v.visible) return Outcome::Pass();
    return Outcome::Fail("visible at (" + std::to_string(static_cast<int>(v.centre.x)) + ", " +
                         std::to_string(static_cast<int>(v.centre.y)) + ")");
}

Outcome ExpectText(FlowDriver& driver, const FlowCommand& command) {
    return CheckText(driver, command.args[0], command.args[1]);
}

// The text the web view's laid-out document shows, never its HTML: a script's text or the
// title is not found. Waits for the layout like every expectation.
Outcome ExpectWebViewText(FlowDriver& driver, const FlowCommand& command) {
    const std::string& expected = command.args[1];
    return OnElement(driver, command.args[0], [&](Element& e) {
        const auto* web = e.GetComponent<ui::WebView>();
        if (!web) return Outcome::Fail("'" + e.Name() + "' is not a web view");
        if (!web->IsInitialized()) return Outcome::Fail("'" + e.Name() + "' is not laid out yet");
        const std::string& shown = web->VisibleText();
        if (shown.find(expected) != std::string::npos) return Outcome::Pass();
        // The start of what is shown, on the report's one line.
        constexpr std::size_t kShownAtMost = 80;
        std::string start =
            shown.size() <= kShownAtMost
                ? shown
                : shown.substr(0, ui::LastCharacterStart(shown.substr(0, kShownAtMost + 1)));
        if (start.size() < shown.size()) start += "…";
        for (std::size_t at = start.find('\n'); at != std::string::npos; at = start.find('\n', at))
            start.replace(at, 1, " / ");
        return Outcome::Fail("not in the shown text " + Quoted(start));
    });
}

CommandRegistry::Handler ExpectSwitch(bool on) {
    return [on](FlowDriver& driver, const FlowCommand& command) {
        return OnElement(driver, command.args[0], [on](Element& e) {
            const auto* toggle = e.GetComponent<ui::Toggle>();
            if (!toggle) return Outcome::Fail("'" + e.Name() + "' is not a toggle");
            return toggle->IsOn() == on ? Outcome::Pass()
                                        : Outcome::Fail(on ? "it is off" : "it is on");
        });
    };
}

CommandRegistry::Handler ExpectInteractable(bool interactable) {
    return [interactable](FlowDriver& driver, const FlowCommand& command) {
        return OnElement(driver, command.args[0], [interactable](Element& e) {
            const auto* control = e.GetComponent<ui::Selectable>();
            if (!control) return Outcome::Fail("'" + e.Name() + "' is not a control");
            if (control->IsInteractable() == interactable) return Outcome::Pass();
            return Outcome::Fail(interactable ? "it is not interactable" : "it is interactable");
        });
    };
}

CommandRegistry::Handler ExpectFocused(bool focused) {
    return [focused](FlowDriver& driver, const FlowCommand& command) {
        return OnElement(driver, command.args[0], [focused](Element& e) {
            const auto* field = e.GetComponent<ui::InputField>();
            if (!field) return Outcome::Fail("'" + e.Name() + "' is not an input field");
            if (field->IsFocused() == focused) return Outcome::Pass();
            return Outcome::Fail(focused ? "it has no focus" : "it has the focus");
        });
    };
}

// Whether an image shows a picture (a sprite) rather than its plain colour: a picture made at
// run time, such as a downloaded cover, included.
CommandRegistry::Handler ExpectPicture(bool picture) {
    return [picture](FlowDriver& driver, const FlowCommand& command) {
        return OnElement(driver, command.args[0], [picture](Element& e) {
            const auto* image = e.GetComponent<ui::Image>();
            if (!image) return Outcome::Fail("'" + e.Name() + "' is not an image");
            if ((image->GetSprite() != nullptr) == picture) return Outcome::Pass();
            return Outcome::Fail(picture ? "it shows no picture" : "it shows a picture");
        });
    };
}

// The tint over the element's graphic; for a control, over its target graphic.
Outcome ExpectTint(FlowDriver& driver, const FlowCommand& command) {
    const engine::Color expected = *ParseFlowColor(command.args[1]);
    return OnElement(driver, command.args[0], [&](Element& e) {
        const ui::Graphic* graphic = e.GetComponent<ui::Graphic>();
        if (const auto* control = e.GetComponent<ui::Selectable>()) {
            graphic = control->TargetGraphic();
            if (!graphic) return Outcome::Fail("the control '" + e.Name() + "' has no graphic");
        }
        if (!graphic) return Outcome::Fail("'" + e.Name() + "' draws nothing");
        if (graphic->GetTint() == expected) return Outcome::Pass();
        return Outcome::Fail("tinted " + engine::HexColor(graphic->GetTint()).substr(1));
    });
}

}  // namespace

Outcome TypeInto(FlowDriver& driver, const std::string& path, const std::string& text) {
    ui::InputField* field = nullptr;
    if (Outcome outcome = FocusField(driver, path, field); !outcome.passed) return outcome;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = ui::CharacterLength(text, pos);
        driver.Ui().Input().EnterText(text.substr(pos, length));
        driver.StepFrame();
        pos += length;
    }
    return Outcome::Pass();
}

void AddToolkitCommands(CommandRegistry& commands) {
    using K = ArgKind;
    commands.AddAction({"show VIEW"}, Show);
    commands.AddAction({"tap PATH", {K::Path}}, Tap);
    commands.AddAction({"press PATH", {K::Path}}, Press);
    commands.AddAction({"release PATH", {K::Path}}, Release);
    commands.AddAction({"type PATH TEXT", {K::Path}}, Type);
    commands.AddAction({"clear PATH", {K::Path}}, Clear);
    commands.AddAction({"key PATH KEY", {K::Path}}, PressKey);
    commands.AddAction({"clipboard TEXT"}, SetClipboard);
    commands.AddAction({"set PATH VALUE", {K::Path}}, Set);
    commands.AddAction({"drag PATH DX DY [STEPS]", {K::Path, K::Signed, K::Signed, K::Count}},
                       Drag);
    commands.AddAction({"wait SECONDS", {K::Number}}, Wait);
    commands.AddAction({"timeout SECONDS", {K::Number}}, Timeout);
    commands.AddAction({"expect-idle SECONDS", {K::Number}}, ExpectIdle);
    commands.AddAction({"message ELEMENT METHOD [TEXT]"}, Message);
    commands.AddExpectation({"expect-visible PATH", {K::Path}}, ExpectVisible);
    commands.AddExpectation({"expect-hidden PATH", {K::Path}}, ExpectHidden);
    commands.AddExpectation({"expect-text PATH TEXT", {K::Path}}, ExpectText);
    commands.AddExpectation({"expect-webview-text PATH TEXT", {K::Path}}, ExpectWebViewText);
    commands.AddExpectation({"expect-on PATH", {K::Path}}, ExpectSwitch(true));
    commands.AddExpectation({"expect-off PATH", {K::Path}}, ExpectSwitch(false));
    commands.AddExpectation({"expect-interactable PATH", {K::Path}}, ExpectInteractable(true));
    commands.AddExpectation({"expect-not-interactable PATH", {K::Path}}, ExpectInteractable(false));
    commands.AddExpectation({"expect-focused PATH", {K::Path}}, ExpectFocused(true));
    commands.AddExpectation({"expect-not-focused PATH", {K::Path}}, ExpectFocused(false));
    commands.AddExpectation({"expect-picture PATH", {K::Path}}, ExpectPicture(true));
    commands.AddExpectation({"expect-no-picture PATH", {K::Path}}, ExpectPicture(false));
    commands.AddExpectation({"expect-clipboard TEXT"}, ExpectClipboard);
    commands.AddExpectation({"expect-tint PATH COLOR", {K::Path, K::Color}}, ExpectTint);
    AddAccessibilityCommands(commands);
}

Outcome CheckText(FlowDriver& driver, const std::string& path, const std::string& expected) {
    return OnElement(driver, path, [&](Element& e) {
        std::optional<std::string> shown;
        if (const auto* field = e.GetComponent<ui::InputField>()) {
            shown = field->GetText();
        } else if (const auto* text = e.GetComponent<ui::Text>()) {
            shown = text->GetText();
        } else if (const auto* web = e.GetComponent<ui::WebView>()) {
            shown = web->Html();
        }
        if (!shown) return Outcome::Fail("'" + e.Name() + "' shows no text");
        return *shown == expected ? Outcome::Pass() : Outcome::Fail("found " + Quoted(*shown));
    });
}

}  // namespace zephyl::flow
