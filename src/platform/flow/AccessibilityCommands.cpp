/*
 * Adds flow commands that print the accessibility tree, press keys and check the focus ring. Each
 * handler works on the FlowDriver it is given and reports through an Outcome. Printing refreshes
 * the focus system's tree and then walks it depth first, while key presses go to the UI input and
 * advance the engine by a frame each, so that a following ring check sees their effect.
 */
#include "platform/flow/AccessibilityCommands.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/ElementPath.h"
#include "platform/flow/FlowDriver.h"
#include "platform/ui/AccessibilityTree.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace zephyl::flow {

namespace {

// What a field holds is shown by its length only: a run's output is no place for a message or
// a phone number.
std::string States(const ui::AccessNode& node) {
    // A disabled text field holding three characters gives " [disabled, 3 characters]". An empty
    // text field still shows "0 characters", while a node without any state gives no brackets.
    std::string states;
    auto add = [&](const std::string& state) { states += (states.empty() ? "" : ", ") + state; };
    if (node.state.disabled) add("disabled");
    if (node.state.checked) add("on");
    if (node.state.focused) add("focused");
    if (node.state.value) {
        char value[32];
        // The g format keeps at most six significant digits, so 0.5 prints as "value 0.5" and the
        // longest result fits the buffer.
        std::snprintf(value, sizeof value, "value %g", static_cast<double>(*node.state.value));
        add(value);
    }
    if (node.role == ui::AccessRole::TextField)
        add(std::to_string(ui::CharacterCount(node.state.text)) + " characters");
    return states.empty() ? "" : " [" + states + "]";
}

// The element's path as a flow writes it: from the screen it is in, the element under the
// canvas that draws it (a layer of screens), or from the top of the tree.
std::string PathInScreen(const engine::Element& element, const engine::Element& scene) {
    // Climbs until the parent is missing, is the scene or carries a Canvas. With a Canvas on
    // Layer, the button at Layer/Shop/top/buy stops at Shop and gives "Shop/top/buy"; Shop itself
    // gives only its name.
    const engine::Element* screen = &element;
    while (screen->Parent() && screen->Parent() != &scene &&
           !screen->Parent()->GetComponent<ui::Canvas>())
        screen = screen->Parent();
    return screen == &element ? element.Name() : screen->Name() + "/" + element.PathFrom(*screen);
}

// Writes each node before its children, two more spaces in per level. The numbers in level index
// tree.nodes, and each node's element must still exist because its path is read here.
void PrintLevel(const ui::AccessTree& tree, const std::vector<int>& level, engine::Element& scene,
                const std::string& indent, std::string& out) {
    for (int index : level) {
        const ui::AccessNode& node = tree.nodes[index];
        out += indent + ElementPath::TextByLabel(ui::RoleName(node.role), node.label) +
               States(node) + "  " + PathInScreen(*node.element.Get(), scene) + "\n";
        PrintLevel(tree, node.children, scene, indent + "  ", out);
    }
}

Outcome PrintTree(FlowDriver& driver, const FlowCommand&) {
    engine::Engine& engine = driver.GetEngine();
    ui::KeyboardFocus& focus = driver.Ui().Focus();
    // Brings the tree up to date first; no frame is stepped between this and the walk.
    focus.Refresh();
    std::string out;
    PrintLevel(focus.Tree(), focus.Tree().roots, engine.Scene(), "    ", out);
    return Outcome::Show(out.empty() ? "    (nothing on the screen takes input)\n" : out);
}

struct FocusKey {
    std::string_view name;
    ui::Key key;
    bool shift;
};

// The error for an unknown key lists its names from this table, but the help text of the keys
// command repeats them by hand, so a new key belongs in both.
constexpr FocusKey kFocusKeys[] = {
    {"tab", ui::Key::Tab, false},     {"shift+tab", ui::Key::Tab, true},
    {"enter", ui::Key::Enter, false}, {"space", ui::Key::Space, false},
    {"up", ui::Key::Up, false},       {"down", ui::Key::Down, false},
    {"left", ui::Key::Left, false},   {"right", ui::Key::Right, false},
};

// Names are checked as they are reached, not up front: "tab foo" presses tab, steps a frame and
// then fails.
Outcome PressKeys(FlowDriver& driver, const FlowCommand& command) {
    for (const std::string& name : command.args) {
        const auto* key = std::find_if(std::begin(kFocusKeys), std::end(kFocusKeys),
                                       [&](const FocusKey& k) { return k.name == name; });
        if (key == std::end(kFocusKeys)) {
            std::string names;
            for (const FocusKey& k : kFocusKeys)
                names += (names.empty() ? "" : ", ") + std::string(k.name);
            return Outcome::Fail("no key \"" + name + "\" (one of " + names + ")");
        }
        driver.Ui().Input().PressKey(key->key, key->shift);
        // A frame for each key lets one press take effect before the next, so two tabs move the
        // focus twice in turn.
        driver.StepFrame();
    }
    return Outcome::Pass();
}

// Compares element identity, so a ring around a parent or child of the element fails. An
// unresolved path, a ring elsewhere and no ring each give their own message.
Outcome ExpectRing(FlowDriver& driver, const FlowCommand& command) {
    const Resolution found = driver.Resolve(ElementPath::Parse(command.args[0]));
    if (!found.element) return Outcome::Fail(found.problem);
    const engine::Element* ringed = driver.Ui().Focus().RingTarget();
    if (ringed == found.element) return Outcome::Pass();
    return Outcome::Fail(ringed ? "the ring is around " + ringed->Name() : "no ring is shown");
}

}  // namespace

// Each entry pairs a usage pattern, help text and example with its handler.
void AddAccessibilityCommands(CommandRegistry& commands) {
    using K = ArgKind;
    commands.AddSection("Keyboard and assistive technology",
                        "The front screen as a user without a pointer reaches it: its "
                        "accessibility tree, keys on the focused control, the focus ring.");
    commands.AddAction({{"print-tree"},
                        "shows the screen's accessibility tree under its line of the report, a "
                        "node a line: its path by label, its states (a text field's length, never "
                        "its text) and its element's path from its screen",
                        "print-tree"},
                       PrintTree);
    // Up to eight keys a line, which is a walk from one control to the next.
    commands.AddAction({{"keys KEY [K2] [K3] [K4] [K5] [K6] [K7] [K8]"},
                        "presses up to eight keys, a frame each, as a keyboard without a pointer "
                        "does: tab, shift+tab, enter, space, up, down, left, right",
                        "keys tab tab enter"},
                       PressKeys);
    // ExpectRing reads the first argument without counting, so PATH has to stay a required part of
    // the pattern.
    commands.AddExpectation({{"expect-ring PATH", {K::Path}},
                             "the focus ring stands around the element: keys are in use and it has "
                             "the keyboard's focus",
                             "expect-ring button 同意并继续"},
                            ExpectRing);
}

}  // namespace zephyl::flow
