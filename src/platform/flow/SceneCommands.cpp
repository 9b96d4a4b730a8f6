/*
 * Brings stored views and named messages into the running scene and registers the commands that do
 * so. Both handlers check what they need first and answer with a failed Outcome that names the
 * reason. On success they step one frame before passing, so the next command starts after that
 * frame.
 */
#include "platform/flow/SceneCommands.h"

#include <exception>
#include <string>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ViewLoader.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/FlowDriver.h"

namespace zephyl::flow {

namespace {

Outcome Show(FlowDriver& driver, const FlowCommand& command) {
    if (!driver.Views()) return Outcome::Fail("this run has no stored views");
    try {
        // A view that cannot be instantiated arrives as an exception; caught here, it fails this
        // one command with the exception's text.
        driver.Views()->Instantiate(command.args[0], driver.GetEngine().Scene());
    } catch (const std::exception& e) {
        return Outcome::Fail(e.what());
    }
    driver.StepFrame();
    return Outcome::Pass();
}

// A named message as the engine delivers it from outside (the host's callbacks come this way),
// for the entries a component offers by name only.
Outcome Message(FlowDriver& driver, const FlowCommand& command) {
    const std::string& target = command.args[0];
    // PostMessage is given the name, not the element found here, and reports nothing back to this
    // handler, so a missing or inactive target has to be caught beforehand for the command to
    // fail.
    const Resolution found = driver.Resolve(ElementPath::Parse(target));
    if (!found.element || !found.element->ActiveInHierarchy())
        return Outcome::Fail("no active element named '" + target + "'");
    driver.GetEngine().PostMessage(target, command.args[1],
                                   command.args.size() > 2 ? command.args[2] : std::string());
    driver.StepFrame();
    return Outcome::Pass();
}

}  // namespace

void AddSceneCommands(CommandRegistry& commands) {
    commands.AddSection("Scene", "Views and messages that come from outside the screens.");
    commands.AddAction({{"show VIEW"},
                        "puts the stored view VIEW at the top of the tree (for views made for a "
                        "test; the app opens its own)",
                        "show ToolkitPanel"},
                       Show);
    commands.AddAction({{"message ELEMENT METHOD [TEXT]"},
                        "posts the named message METHOD (with TEXT, empty when left out) to the "
                        "active element ELEMENT, as messages from outside arrive, and steps the "
                        "frame that delivers it",
                        "message Main CheckKeyboard"},
                       Message);
}

}  // namespace zephyl::flow
