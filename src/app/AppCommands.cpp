#include "app/AppCommands.h"

#include <memory>
#include <vector>

#include "app/AppContext.h"
#include "app/AppRuntime.h"
#include "app/ProcessCommands.h"
#include "app/ScreenCommands.h"
#include "app/ServerCommands.h"
#include "app/ServerFaultCommand.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/FlowScript.h"

namespace zephyl::app {

namespace {

using flow::FlowCommand;
using flow::FlowDriver;

// Every command about the app, a section from each file beside what carries its commands out.
// Runs without the app register the same descriptions, so a flow parses alike in both.
std::vector<AppCommandSection> AppCommandSections() {
    return {ScreenCommandSection(), ProcessCommandSection(), HostCommandSection(),
            EventCommandSection(),  ServerCommandSection(),  ServerFaultSection()};
}

}  // namespace

void AddAppCommands(flow::CommandRegistry& commands, AppRuntime& runtime) {
    auto app = std::make_shared<AppContext>(runtime);
    // The bus of every process state is watched from its start. The handlers own the records;
    // a runtime restarted after they are gone finds nothing left to tell.
    runtime.AddEngineSetup([watched = std::weak_ptr<AppContext>(app)](engine::Engine&) {
        if (auto alive = watched.lock()) alive->events.Watch();
    });
    for (const AppCommandSection& section : AppCommandSections()) {
        commands.AddSection(section.heading.title, section.heading.intro);
        for (const AppCommand& command : section.commands) {
            flow::CommandRegistry::Handler handler = [app, run = command.run](
                                                         FlowDriver& d, const FlowCommand& c) {
                return run(*app, d, c);
            };
            if (command.expectation)
                commands.AddExpectation(command.description, std::move(handler));
            else
                commands.AddAction(command.description, std::move(handler));
        }
    }
}

void AddCommandsNeedingTheApp(flow::CommandRegistry& commands) {
    for (const AppCommandSection& section : AppCommandSections()) {
        commands.AddSection(section.heading.title, section.heading.intro);
        for (const AppCommand& command : section.commands)
            commands.AddUnavailable(
                command.description, command.expectation,
                command.description.grammar.Name() + " needs the app: run with --settings FILE");
    }
}

}  // namespace zephyl::app
