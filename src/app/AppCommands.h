#pragma once

namespace zephyl::flow {
class CommandHandlers;
}

namespace zephyl::app {

class AppRuntime;

// The flow commands about the app, carried out on `runtime` (which must outlive the handlers'
// use): the screens and toasts (see ScreenCommands.h), the host (HostCommands.h), the bus
// (EventCommands.h), the development server and the requests sent (ServerCommands.h) and
//   expect-store KEY VALUE|absent   what the store's GetData answers for KEY
//   pause, resume                   the app leaves the foreground / comes back
//   restart                         a new process state over the same data and host
void AddAppCommands(flow::CommandHandlers& handlers, AppRuntime& runtime);

// A run without the app (no settings): each of the same commands fails saying that it needs it.
void AddCommandsNeedingTheApp(flow::CommandHandlers& handlers);

}  // namespace zephyl::app
