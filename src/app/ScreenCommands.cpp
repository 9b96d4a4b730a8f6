/*
 * Answers a flow's questions about which screens are open, where they lie and which toasts show,
 * and presses the back key. The checks read the live element tree: UIManager finds a screen by
 * name, the screen's parent is the container of its layer, and the order of children there is the
 * order of drawing. A failed check describes what was found instead, so that the report alone
 * shows the state of the screens. Nothing is cached between commands.
 */
#include "app/ScreenCommands.h"

#include <stdexcept>
#include <string>

#include "platform/engine/Element.h"
#include "platform/flow/FlowScript.h"
#include "platform/ui/Text.h"
#include "screenmanager/UILAYER.h"
#include "screenmanager/UIManager.h"

namespace zephyl::app {

using flow::FlowCommand;
using flow::FlowDriver;
using flow::Outcome;

namespace {

using engine::Element;

// Toasts are looked for among the direct children of this screen, whichever screen is in front.
constexpr char kToastScreen[] = "TipsPanel";

// Throws instead of returning null, so the functions below can use the manager without a check of
// their own.
UIManager& Screens() {
    UIManager* screens = UIManager::instance.Get();
    if (!screens) throw std::runtime_error("the app has no screen manager (UIManager)");
    return *screens;
}

// The screen that is open under the name, or null.
Element* OpenScreen(const std::string& name) {
    // A name the manager does not hold and a screen it holds inactive both give null, so callers
    // need to tell only open from closed.
    Element* screen = Screens().GetScreen(name);
    return screen && screen->ActiveSelf() ? screen : nullptr;
}

// The last child of a container that stays: its front screen.
Element* FrontOf(const Element& container) {
    // Counts down from the end: with 3 children it looks at 2, 1 and 0. The test comes before the
    // decrement, so the unsigned index ends at 0 and an empty container falls through to null.
    for (std::size_t i = container.ChildCount(); i-- > 0;)
        if (!container.Child(i)->DestroyPending()) return container.Child(i);
    return nullptr;
}

// "LAYER/Screen" for every open screen, lowest layer first, back to front; for reports.
std::string DescribeOpenScreens() {
    std::string open;
    for (UILAYER layer : kAllLayers) {
        const Element& container = *Screens().GetCanvasByLayer(layer);
        for (std::size_t i = 0; i < container.ChildCount(); ++i) {
            const Element& child = *container.Child(i);
            // The lookup by name applies the same meaning of open as the expectations do, so the
            // report cannot contradict them.
            if (child.DestroyPending() || !OpenScreen(child.Name())) continue;
            open += (open.empty() ? "" : ", ") + std::string(NameOf(layer)) + "/" + child.Name();
        }
    }
    return open.empty() ? "no screen is open" : "open: " + open;
}

// Whether the element or one below it shows exactly `text`.
bool ShowsText(const Element& element, const std::string& text) {
    // The whole text must be equal; a part of it is no match. The element itself is tried before
    // its children, depth first.
    if (const auto* shown = element.GetComponent<ui::Text>(); shown && shown->GetText() == text)
        return true;
    for (std::size_t i = 0; i < element.ChildCount(); ++i)
        if (ShowsText(*element.Child(i), text)) return true;
    return false;
}

bool IsLayerName(const std::string& name) {
    for (UILAYER layer : kAllLayers)
        if (NameOf(layer) == name) return true;
    return false;
}

std::string LayerNames() {
    std::string names;
    for (UILAYER layer : kAllLayers)
        names += (names.empty() ? "" : ", ") + std::string(NameOf(layer));
    return names;
}

Outcome ExpectOpen(flow::FlowDriver& /*driver*/, const flow::FlowCommand& command) {
    const std::string& name = command.args[0];
    // A misspelt layer is refused first, with the valid names, or it would read as a screen open
    // in the wrong place.
    if (command.args.size() > 1 && !IsLayerName(command.args[1]))
        return Outcome::Fail("no layer " + command.args[1] + " (" + LayerNames() + ")");
    const Element* screen = OpenScreen(name);
    if (!screen) return Outcome::Fail(DescribeOpenScreens());
    // The layer is compared by the name of the parent element, so this relies on a container being
    // named as its layer.
    if (command.args.size() > 1 && screen->Parent()->Name() != command.args[1])
        return Outcome::Fail("open on " + screen->Parent()->Name());
    return Outcome::Pass();
}

Outcome ExpectClosed(flow::FlowDriver& /*driver*/, const flow::FlowCommand& command) {
    const Element* screen = OpenScreen(command.args[0]);
    if (!screen) return Outcome::Pass();
    return Outcome::Fail("open on " + screen->Parent()->Name());
}

Outcome ExpectFront(flow::FlowDriver& /*driver*/, const flow::FlowCommand& command) {
    const Element* screen = OpenScreen(command.args[0]);
    if (!screen) return Outcome::Fail(DescribeOpenScreens());
    const Element* front = FrontOf(*screen->Parent());
    // Compares elements, not names: only this very screen counts as the front one.
    if (front == screen) return Outcome::Pass();
    return Outcome::Fail("behind " + front->Name() + " on " + screen->Parent()->Name());
}

Outcome ExpectToast(flow::FlowDriver& /*driver*/, const flow::FlowCommand& command) {
    const Element* host = OpenScreen(kToastScreen);
    // Counts the live toasts with another text, so a failure tells a wrong text from no toast. A
    // closed toast screen skips the loop and also reports "no toast".
    std::size_t rising = 0;
    for (std::size_t i = 0; host && i < host->ChildCount(); ++i) {
        const Element& toast = *host->Child(i);
        // The inactive template is no toast.
        if (!toast.ActiveSelf() || toast.DestroyPending()) continue;
        if (ShowsText(toast, command.args[0])) return Outcome::Pass();
        ++rising;
    }
    return Outcome::Fail(rising == 0 ? "no toast" : std::to_string(rising) + " other toasts");
}

}  // namespace

AppCommandSection ScreenCommandSection() {
    return {
        {"Screens",
         "A screen is open while UIManager holds it and it is active (one hidden with caching "
         "counts as closed); the front screen of a layer is the last child of its container."},
        {
            Expectation(
                {{"expect-open SCREEN [LAYER]"},
                 "the screen is open (in that layer's container, when a layer is named)",
                 "expect-open Vippanel UI_MIDLE"},
                [](AppContext&, FlowDriver& d, const FlowCommand& c) { return ExpectOpen(d, c); }),
            Expectation({{"expect-closed SCREEN"},
                         "the screen is not open",
                         "expect-closed Characteristicpanel"},
                        [](AppContext&, FlowDriver& d, const FlowCommand& c) {
                            return ExpectClosed(d, c);
                        }),
            Expectation(
                {{"expect-front SCREEN"},
                 "the screen is open and in front of every other screen of its layer",
                 "expect-front Characteristicpanel"},
                [](AppContext&, FlowDriver& d, const FlowCommand& c) { return ExpectFront(d, c); }),
            Expectation(
                {{"expect-toast TEXT"},
                 "a toast showing TEXT is rising on TipsPanel (each one lasts 0.6 s)",
                 "expect-toast 已复制"},
                [](AppContext&, FlowDriver& d, const FlowCommand& c) { return ExpectToast(d, c); }),
            Action({{"back"},
                    "the phone's back key (Escape or Alt+Left in the window): the front screen's "
                    "back button, marked \"goesBack\" in its stored view, is pressed as a tap "
                    "would press it; a screen without one ignores it",
                    "back"},
                   [](AppContext&, FlowDriver&, const FlowCommand&) {
                       // No result is read from Back, so the command passes even when the screen
                       // ignores the key; a flow checks the effect with an expectation.
                       UIManager::instance->Back();
                       return Outcome::Pass();
                   }),
        }};
}

}  // namespace zephyl::app
