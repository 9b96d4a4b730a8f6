/*
 * Checks what an element shows and registers those checks as expectation commands. A handler
 * resolves its path, reads one component and returns a pass, or a failure that says what it found
 * instead. It tries just once: the waiting comes from CommandRegistry, which wraps handlers added
 * with AddExpectation in the driver's WaitFor. Nothing is remembered between tries, so a handler
 * must give a full answer from the current state. The handlers index command.args without checking
 * its size, relying on the grammars registered at the end for the number of arguments.
 */
#include "platform/flow/ExpectationCommands.h"

#include <functional>

#include "platform/engine/Element.h"
#include "platform/engine/HexColor.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/ElementSteps.h"
#include "platform/flow/FlowDriver.h"
#include "platform/flow/Numbers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/Visibility.h"
#include "platform/ui/WebView.h"

namespace zephyl::flow {

namespace {

using engine::Element;

// Not the exact opposite of ExpectHidden: a path that names nothing fails here through OnElement
// but passes there. The failure carries the reason that CheckVisibility gives.
Outcome ExpectVisible(FlowDriver& driver, const FlowCommand& command) {
    return OnElement(driver, command.args[0], [&](Element& e) {
        const ui::Visibility v = ui::CheckVisibility(driver.Ui(), e);
        return v.visible ? Outcome::Pass() : Outcome::Fail("not visible: " + v.reason);
    });
}

Outcome ExpectHidden(FlowDriver& driver, const FlowCommand& command) {
    // An element that does not exist cannot be seen either.
    const Resolution found = driver.Resolve(ElementPath::Parse(command.args[0]));
    // This is why the path is resolved directly and not through OnElement, which would turn a
    // missing element into a failure. A malformed path still throws from Parse, and
    // CommandRegistry::Run makes a failed outcome of that.
    if (!found.element) return Outcome::Pass();
    const ui::Visibility v = ui::CheckVisibility(driver.Ui(), *found.element);
    if (!v.visible) return Outcome::Pass();
    // The casts drop the fraction, so a centre at (120.7, 64.2) is reported as (120, 64).
    return Outcome::Fail("visible at (" + std::to_string(static_cast<int>(v.centre.x)) + ", " +
                         std::to_string(static_cast<int>(v.centre.y)) + ")");
}

// Runs the check on the text the element shows: an input field's, a text's (as set, tags
// included) or a web view's HTML.
Outcome OnShownText(FlowDriver& driver, const std::string& path,
                    const std::function<Outcome(const std::string&)>& check) {
    return OnElement(driver, path, [&](Element& e) {
        // The order decides for an element with several of these components: an input field's text
        // wins over a text's, and a text's over a web view's HTML.
        if (const auto* field = e.GetComponent<ui::InputField>()) return check(field->GetText());
        if (const auto* text = e.GetComponent<ui::Text>()) return check(text->GetText());
        if (const auto* web = e.GetComponent<ui::WebView>()) return check(web->Html());
        return Outcome::Fail("'" + e.Name() + "' shows no text");
    });
}

Outcome ExpectText(FlowDriver& driver, const FlowCommand& command) {
    return CheckText(driver, command.args[0], command.args[1]);
}

// For a text of which a flow knows a part only: a date, a number the server makes up.
Outcome ExpectTextContaining(FlowDriver& driver, const FlowCommand& command) {
    const std::string& part = command.args[1];
    // The search is by bytes, with case and tags counting. An empty part is found in any string,
    // so the check then only asks that the element has a text to show.
    return OnShownText(driver, command.args[0], [&](const std::string& shown) {
        return shown.find(part) != std::string::npos ? Outcome::Pass()
                                                     : Outcome::Fail("found " + Quoted(shown));
    });
}

// The text the web view's laid-out document shows, never its HTML: a script's text or the
// title is not found. Waits for the layout like every expectation.
Outcome ExpectWebViewText(FlowDriver& driver, const FlowCommand& command) {
    const std::string& expected = command.args[1];
    return OnElement(driver, command.args[0], [&](Element& e) {
        const auto* web = e.GetComponent<ui::WebView>();
        if (!web) return Outcome::Fail("'" + e.Name() + "' is not a web view");
        // Failing here is what makes the command wait: the check is tried again until the layout
        // exists or the time is up.
        if (!web->IsInitialized()) return Outcome::Fail("'" + e.Name() + "' is not laid out yet");
        const std::string& shown = web->VisibleText();
        if (shown.find(expected) != std::string::npos) return Outcome::Pass();
        // The start of what is shown, on the report's one line.
        constexpr std::size_t kShownAtMost = 80;
        // Cuts on a character boundary at 80 bytes or fewer: it takes 81 bytes and drops the last
        // character begun in them. With one-byte characters that keeps 80 bytes; with three-byte
        // ones the 81 bytes hold 27 characters, the last starting at 78, so 78 bytes remain.
        std::string start =
            shown.size() <= kShownAtMost
                ? shown
                : shown.substr(0, ui::LastCharacterStart(shown.substr(0, kShownAtMost + 1)));
        // The sizes must be compared before the line breaks are replaced, because each replacement
        // makes `start` two bytes longer and would hide that it was cut.
        if (start.size() < shown.size()) start += "…";
        // Turns "a\nb" into "a / b". Searching on from the same position is enough, as the
        // inserted text contains no line break.
        for (std::size_t at = start.find('\n'); at != std::string::npos; at = start.find('\n', at))
            start.replace(at, 1, " / ");
        return Outcome::Fail("not in the shown text " + Quoted(start));
    });
}

// Makes the handler for expect-on or expect-off. `on` is captured by value because the registry
// keeps the handler long after this call has returned.
CommandRegistry::Handler ExpectSwitch(bool on) {
    return [on](FlowDriver& driver, const FlowCommand& command) {
        return OnElement(driver, command.args[0], [on](Element& e) {
            const auto* toggle = e.GetComponent<ui::Toggle>();
            if (!toggle) return Outcome::Fail("'" + e.Name() + "' is not a toggle");
            // The message can be fixed by `on` alone: when the states differ, a toggle that should
            // be on must be off, and the other way round.
            return toggle->IsOn() == on ? Outcome::Pass()
                                        : Outcome::Fail(on ? "it is off" : "it is on");
        });
    };
}

// Both variants need a Selectable on the element. Without one, expect-not-interactable fails as
// well, so a path to a plain picture or text does not pass as a disabled control.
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

// Works on input fields only; the negative form also fails on another kind of element instead of
// passing because it has no focus.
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
            // Only whether a sprite is set is compared, not which one, so the check cannot tell
            // one picture from another.
            if ((image->GetSprite() != nullptr) == picture) return Outcome::Pass();
            return Outcome::Fail(picture ? "it shows no picture" : "it shows a picture");
        });
    };
}

// The tint over the element's graphic; for a control, over its target graphic.
Outcome ExpectTint(FlowDriver& driver, const FlowCommand& command) {
    // The dereference relies on the argument having been checked as a colour when the flow was
    // parsed, which K::Color in this command's grammar asks for.
    const engine::Color expected = *ParseFlowColor(command.args[1]);
    return OnElement(driver, command.args[0], [&](Element& e) {
        const ui::Graphic* graphic = e.GetComponent<ui::Graphic>();
        // A control's target graphic replaces a graphic found on the element itself, even when
        // that target is null. The check then fails and does not fall back to the element's own
        // graphic.
        if (const auto* control = e.GetComponent<ui::Selectable>()) {
            graphic = control->TargetGraphic();
            if (!graphic) return Outcome::Fail("the control '" + e.Name() + "' has no graphic");
        }
        if (!graphic) return Outcome::Fail("'" + e.Name() + "' draws nothing");
        if (graphic->GetTint() == expected) return Outcome::Pass();
        // The first character is left out so that the colour reads as a flow writes it, without
        // the '#', and can be copied into the command.
        return Outcome::Fail("tinted " + engine::HexColor(graphic->GetTint()).substr(1));
    });
}

}  // namespace

// Compares the whole text exactly, so spaces and tags count: a text set as "<b>Hi</b>" does not
// equal "Hi". A mismatch quotes the text that was found. It tries once, so a caller that wants to
// wait must do so itself.
Outcome CheckText(FlowDriver& driver, const std::string& path, const std::string& expected) {
    return OnShownText(driver, path, [&](const std::string& shown) {
        return shown == expected ? Outcome::Pass() : Outcome::Fail("found " + Quoted(shown));
    });
}

// Registers the checks above with their grammar, help and example. The registry throws
// std::logic_error if a name is taken, the help is empty or has a line break, or the example does
// not begin with the command's name, so a slip in this list shows up as soon as it runs.
void AddExpectationCommands(CommandRegistry& commands) {
    using K = ArgKind;
    // Must come first: a command is filed under the section added last, so the ones below would
    // otherwise land under the previous heading.
    commands.AddSection("Expectations",
                        "What an element shows. Each is checked after every frame until it holds "
                        "or the timeout has passed; a path that names nothing fails, saying where "
                        "it stopped, but for expect-hidden.");
    commands.AddExpectation({{"expect-visible PATH", {K::Path}},
                             "the element is active, under a canvas, and on the screen within its "
                             "clipping",
                             "expect-visible Privacypanel/btn_agree"},
                            ExpectVisible);
    commands.AddExpectation({{"expect-hidden PATH", {K::Path}},
                             "the element is not visible (a path that names nothing is hidden)",
                             "expect-hidden Characteristicpanel/btn_close"},
                            ExpectHidden);
    // Only the path has a kind listed. TEXT lies beyond the list and is therefore free text, and a
    // TEXT with blanks has to be quoted in the flow to stay one argument.
    commands.AddExpectation({{"expect-text PATH TEXT", {K::Path}},
                             "the text of an input field, a text (as set, tags included) or a web "
                             "view's HTML is TEXT",
                             "expect-text Privacypanel/title_text Zephyl键盘"},
                            ExpectText);
    commands.AddExpectation({{"expect-text-containing PATH TEXT", {K::Path}},
                             "TEXT occurs in what expect-text compares: an input field's text, a "
                             "text's or a web view's HTML",
                             "expect-text-containing Mainpanel/xindongzhi_text 心动值"},
                            ExpectTextContaining);
    commands.AddExpectation(
        {{"expect-webview-text PATH TEXT", {K::Path}},
         "TEXT occurs in the text the web view's laid-out document shows (blocks on lines of their "
         "own, white space collapsed; the head, scripts, styles and hidden elements show nothing)",
         "expect-webview-text ReadArticlePanel/read_webView 三个小习惯"},
        ExpectWebViewText);
    // The on and off forms share one factory and differ only in the flag, as do the interactable,
    // focused and picture pairs below.
    commands.AddExpectation(
        {{"expect-on PATH", {K::Path}}, "the toggle is on", "expect-on Vippanel/agreeToggle"},
        ExpectSwitch(true));
    commands.AddExpectation(
        {{"expect-off PATH", {K::Path}}, "the toggle is off", "expect-off Vippanel/agreeToggle"},
        ExpectSwitch(false));
    commands.AddExpectation({{"expect-interactable PATH", {K::Path}},
                             "the control's interactable switch is on",
                             "expect-interactable OpenKeyBoardpanel/btn_enable"},
                            ExpectInteractable(true));
    commands.AddExpectation({{"expect-not-interactable PATH", {K::Path}},
                             "the control's interactable switch is off",
                             "expect-not-interactable OpenKeyBoardpanel/btn_select"},
                            ExpectInteractable(false));
    commands.AddExpectation({{"expect-focused PATH", {K::Path}},
                             "the input field has the focus",
                             "expect-focused PhoneLoginpanel/otpNumberInput"},
                            ExpectFocused(true));
    commands.AddExpectation({{"expect-not-focused PATH", {K::Path}},
                             "the input field does not have the focus",
                             "expect-not-focused PhoneLoginpanel/otpNumberInput"},
                            ExpectFocused(false));
    commands.AddExpectation({{"expect-picture PATH", {K::Path}},
                             "the image shows a picture (a stored sprite or one made at run time, "
                             "such as a downloaded cover) rather than its plain colour",
                             "expect-picture Rarebookpanel/viewItemList[0]/icon"},
                            ExpectPicture(true));
    commands.AddExpectation({{"expect-no-picture PATH", {K::Path}},
                             "the image shows its plain colour, no picture",
                             "expect-no-picture Rarebookpanel/viewItemList[0]/icon"},
                            ExpectPicture(false));
    // K::Color is needed for more than a good message: ExpectTint dereferences the parsed colour
    // without testing it.
    commands.AddExpectation({{"expect-tint PATH COLOR", {K::Path, K::Color}},
                             "the tint over the element's graphic (a control's: over its target "
                             "graphic) is COLOR, RRGGBB or RRGGBBAA ('#' starts a comment, so "
                             "quote \"#C8C8C8\")",
                             "expect-tint Privacypanel/btn_agree C8C8C8"},
                            ExpectTint);
}

}  // namespace zephyl::flow
