/*
 * Drives input fields the way a user would, and reads and writes the clipboard they share.
 * Commands that act on a field go through FocusField first, which leaves the field focused and
 * hands back a pointer to it, or fails the command. Typing and key presses then go to the UI's
 * input system, which is told no field, so the focus has to be right before they are sent. Each
 * character, key press or clearing is followed by a stepped frame.
 */
#include "platform/flow/TextCommands.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlatformServices.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/ElementSteps.h"
#include "platform/flow/Fingers.h"
#include "platform/flow/FlowDriver.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace zephyl::flow {

namespace {

using engine::Element;

// An input field that takes typing: tapped until it has the focus, unless it has it already
// (a selection made by keys stays). A tapped field has its caret at the end, wherever the tap
// fell on the text, so typing appends.
Outcome FocusField(FlowDriver& driver, const std::string& path, ui::InputField*& field) {
    // A single look without waiting. A path that matches nothing yet, or a field without the
    // focus, is no failure here: both fall through to the waiting tap below.
    if (const Resolution found = driver.Resolve(ElementPath::Parse(path)); found.element) {
        auto* focused = found.element->GetComponent<ui::InputField>();
        if (focused && focused->IsFocused()) {
            field = focused;
            return Outcome::Pass();
        }
    }
    Element* element = nullptr;
    engine::Vec2 point;
    // The extra condition AwaitTouch gets for the element: it must carry an input field, and that
    // field must be interactable. The two failures have separate texts, so a wrong path can be
    // told from a disabled field.
    const ElementCheck ready = [](Element& e) {
        const auto* f = e.GetComponent<ui::InputField>();
        if (!f) return Outcome::Fail("'" + e.Name() + "' is not an input field");
        return f->IsInteractable() ? Outcome::Pass()
                                   : Outcome::Fail("the input field is not interactable");
    };
    if (Outcome outcome = AwaitTouch(driver, path, element, point, ready); !outcome.passed)
        return outcome;
    TapAt(driver, point);
    // Looked up and tested after the tap, because touching the point does not prove that the field
    // took the focus. Callers use the pointer without a null check once the outcome has passed.
    field = element->GetComponent<ui::InputField>();
    if (!field || !field->IsFocused())
        return Outcome::Fail("the tap did not give the input field the focus");
    // The caret position is counted in characters, not bytes: for "é1", three bytes of UTF-8, end
    // is 2. Equal ends select nothing and leave a bare caret there.
    const std::size_t end = ui::CharacterCount(field->GetText());
    field->Select({end, end});
    return Outcome::Pass();
}

// One row of the key table: the name a flow writes, the key sent, and whether shift goes with it.
// The flag is set only for movement keys, where shift extends the selection. In shift+insert and
// shift+delete the shift already went into choosing Paste or Cut, so it is false there.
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

// Joins the names in table order. Both the failure text of PressKey and the help of the key
// command use it, so a new row in the table appears in both.
std::string KeyNames() {
    std::string names;
    for (const KeyName& k : kKeyNames) names += (names.empty() ? "" : ", ") + std::string(k.name);
    return names;
}

// The key name is looked up before the field is focused, so an unknown one fails without a wait or
// a tap. The match is exact: "ctrl+a" is found, "Ctrl+A" is not.
Outcome PressKey(FlowDriver& driver, const FlowCommand& command) {
    const std::string& name = command.args[1];
    const auto* known = std::find_if(std::begin(kKeyNames), std::end(kKeyNames),
                                     [&](const KeyName& k) { return k.name == name; });
    if (known == std::end(kKeyNames))
        return Outcome::Fail("no key " + Quoted(name) + " (one of " + KeyNames() + ")");
    ui::InputField* field = nullptr;
    if (Outcome outcome = FocusField(driver, command.args[0], field); !outcome.passed)
        return outcome;
    // The press names no field and lands where the focus is, which is why FocusField must have
    // passed.
    driver.Ui().Input().PressKey(known->key, known->shift);
    driver.StepFrame();
    return Outcome::Pass();
}

Outcome Type(FlowDriver& driver, const FlowCommand& command) {
    return TypeInto(driver, command.args[0], command.args[1]);
}

// Sets the text directly instead of sending keys, but still focuses the field first, so a field
// that cannot be tapped fails here as it does for typing.
Outcome Clear(FlowDriver& driver, const FlowCommand& command) {
    ui::InputField* field = nullptr;
    if (Outcome outcome = FocusField(driver, command.args[0], field); !outcome.passed)
        return outcome;
    field->SetText("");  // what selecting all and deleting does: one change
    driver.StepFrame();
    return Outcome::Pass();
}

// Needs no field and steps no frame: the text goes straight to the engine's clipboard service, the
// same one ExpectClipboard reads.
Outcome SetClipboard(FlowDriver& driver, const FlowCommand& command) {
    driver.GetEngine().Services().GetClipboard().SetText(command.args[0]);
    return Outcome::Pass();
}

// Compares once and exactly, without waiting, so a copy or cut has to be finished by an earlier
// command.
Outcome ExpectClipboard(FlowDriver& driver, const FlowCommand& command) {
    // The clipboard is the user's text, but a flow's own: it may be shown.
    const std::string held = driver.GetEngine().Services().GetClipboard().Text();
    return held == command.args[0] ? Outcome::Pass() : Outcome::Fail("it holds " + Quoted(held));
}

}  // namespace

Outcome TypeInto(FlowDriver& driver, const std::string& path, const std::string& text) {
    ui::InputField* field = nullptr;
    if (Outcome outcome = FocusField(driver, path, field); !outcome.passed) return outcome;
    // pos counts bytes while each round takes one whole character, so a multi-byte one is never
    // split: "é1" goes in as two bytes in one frame and one byte in the next. Empty text enters
    // nothing, yet the field has still been focused.
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = ui::CharacterLength(text, pos);
        driver.Ui().Input().EnterText(text.substr(pos, length));
        driver.StepFrame();
        pos += length;
    }
    return Outcome::Pass();
}

void AddTextCommands(CommandRegistry& commands) {
    using K = ArgKind;
    commands.AddSection("Text",
                        "Input fields and their clipboard. A command on a field first taps it "
                        "(waiting as a tap does) unless it has the focus already, and a tapped "
                        "field has its caret at the end.");
    commands.AddAction({{"type PATH TEXT", {K::Path}},
                        "types TEXT at the caret one character a frame (one change each)",
                        "type PhoneLoginpanel/otpNumberInput 13800138000"},
                       Type);
    commands.AddAction({{"clear PATH", {K::Path}},
                        "empties the input field (one change, as selecting all and deleting)",
                        "clear PhoneLoginpanel/otpNumberInput"},
                       Clear);
    commands.AddAction({{"key PATH KEY", {K::Path}},
                        "presses KEY in the field: " + KeyNames(),
                        "key PhoneLoginpanel/otpNumberInput shift+home"},
                       PressKey);
    commands.AddAction({{"clipboard TEXT"},
                        "puts TEXT on the clipboard the input fields copy to and paste from (not "
                        "the simulated host's: host-set clipboard)",
                        "clipboard \"138 0013 8000\""},
                       SetClipboard);
    commands.AddExpectation({{"expect-clipboard TEXT"},
                             "the input fields' clipboard holds TEXT (a flow's own text, so a "
                             "mismatch shows it)",
                             "expect-clipboard 13800138000"},
                            ExpectClipboard);
}

}  // namespace zephyl::flow
