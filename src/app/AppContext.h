#pragma once

#include "app/EventCommands.h"
#include "app/HostCommands.h"

namespace zephyl::app {

class AppRuntime;

// What the app's commands share: the runtime, and the host's and the bus's records of what a flow
// has expected so far.
struct AppContext {
    explicit AppContext(AppRuntime& runtime) : runtime(runtime), host(runtime) {}

    AppRuntime& runtime;
    HostCommands host;
    EventCommands events;
};

}  // namespace zephyl::app
