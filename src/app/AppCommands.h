#pragma once

namespace zephyl::flow {
class CommandRegistry;
}

namespace zephyl::app {

class AppRuntime;

// Registers the flow commands about the app, carried out on `runtime` (which must outlive the
// handlers' use): the screens and toasts (see ScreenCommands.h), the host (HostCommands.h), the bus
// (EventCommands.h), the development server and the requests sent (ServerCommands.h) and
//   expect-store KEY VALUE|absent   what the store's GetData answers for KEY
//   pause, resume                   the app leaves the foreground / comes back
//   restart                         a new process state over the same data and host
void AddAppCommands(flow::CommandRegistry& commands, AppRuntime& runtime);

// A run without the app (no settings): the same commands with the same grammar, so a flow parses
// as it would with the app, each failing saying that it needs the app.
void AddCommandsNeedingTheApp(flow::CommandRegistry& commands);

}  // namespace zephyl::app
