#pragma once

namespace zephyl::flow {
class CommandRegistry;
}

namespace zephyl::app {

class AppRuntime;

// Registers the flow commands about the app, carried out on `runtime` (which must outlive the
// handlers' use), a section from each file: the screens (ScreenCommands.h), the process
// (ProcessCommands.h), the host (HostCommands.h), the bus (EventCommands.h), the development
// server (ServerCommands.h) and its faults (ServerFaultCommand.h).
void AddAppCommands(flow::CommandRegistry& commands, AppRuntime& runtime);

// A run without the app (no settings): the same commands with the same grammar, so a flow parses
// as it would with the app, each failing saying that it needs the app.
void AddCommandsNeedingTheApp(flow::CommandRegistry& commands);

}  // namespace zephyl::app
