#include "app/AppCommands.h"

#include <memory>
#include <optional>
#include <string>

#include "app/AppRuntime.h"
#include "app/EventCommands.h"
#include "app/HostCommands.h"
#include "app/ScreenCommands.h"
#include "app/ServerCommands.h"
#include "core/DataManager.h"
#include "platform/engine/Engine.h"
#include "platform/flow/CommandHandlers.h"
#include "platform/flow/FlowScript.h"

namespace zephyl::app {

namespace {

using flow::FlowCommand;
using flow::FlowDriver;
using flow::Outcome;

Outcome ExpectStore(FlowDriver& /*driver*/, const FlowCommand& command) {
    DataManager* store = DataManager::instance.Get();
    if (!store) return Outcome::Fail("the app has no store (DataManager)");
    const std::optional<std::string> value = store->GetData(command.args[0]);
    const std::string& expected = command.args[1];
    if (expected == "absent") return value ? Outcome::Fail("present") : Outcome::Pass();
    if (!value) return Outcome::Fail("absent");
    // Store values may be credentials: a mismatch is described without showing the value.
    return *value == expected
               ? Outcome::Pass()
               : Outcome::Fail("another value of " + std::to_string(value->size()) + " bytes");
}

// What the app-level commands share: the runtime, and the host's and the bus's records of what
// a flow has expected so far.
struct AppContext {
    explicit AppContext(AppRuntime& runtime) : runtime(runtime), host(runtime) {}

    AppRuntime& runtime;
    HostCommands host;
    EventCommands events;
};

Outcome SetPaused(AppContext& app, bool paused) {
    app.runtime.Engine().SetApplicationPaused(paused);
    return Outcome::Pass();
}

struct AppCommand {
    const char* name;
    bool expectation;  // repeated every frame until it passes
    Outcome (*run)(AppContext&, FlowDriver&, const FlowCommand&);
};

constexpr AppCommand kAppCommands[] = {
    {"expect-open", true,
     [](AppContext&, FlowDriver& d, const FlowCommand& c) { return ExpectOpen(d, c); }},
    {"expect-closed", true,
     [](AppContext&, FlowDriver& d, const FlowCommand& c) { return ExpectClosed(d, c); }},
    {"expect-front", true,
     [](AppContext&, FlowDriver& d, const FlowCommand& c) { return ExpectFront(d, c); }},
    {"open-screen", false,
     [](AppContext&, FlowDriver& d, const FlowCommand& c) { return OpenScreenCommand(d, c); }},
    {"expect-toast", true,
     [](AppContext&, FlowDriver& d, const FlowCommand& c) { return ExpectToast(d, c); }},
    {"expect-store", true,
     [](AppContext&, FlowDriver& d, const FlowCommand& c) { return ExpectStore(d, c); }},
    {"expect-event", true,
     [](AppContext& a, FlowDriver& d, const FlowCommand& c) { return a.events.Expect(d, c); }},
    {"host-callback", false,
     [](AppContext& a, FlowDriver& d, const FlowCommand& c) { return a.host.Callback(d, c); }},
    {"host-set", false,
     [](AppContext& a, FlowDriver& d, const FlowCommand& c) { return a.host.Set(d, c); }},
    {"expect-host-call", true,
     [](AppContext& a, FlowDriver& d, const FlowCommand& c) { return a.host.ExpectCall(d, c); }},
    {"expect-no-host-call", true,
     [](AppContext& a, FlowDriver& d, const FlowCommand& c) { return a.host.ExpectNoCall(d, c); }},
    {"type-sms-code", false,
     [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
         return TypeSmsCode(a.runtime, d, c);
     }},
    {"type-wrong-sms-code", false,
     [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
         return TypeWrongSmsCode(a.runtime, d, c);
     }},
    // A request once sent stays sent: nothing to wait for.
    {"expect-no-request", false,
     [](AppContext& a, FlowDriver&, const FlowCommand& c) {
         return ExpectNoRequest(a.runtime, c);
     }},
    {"expect-server-update", true,
     [](AppContext& a, FlowDriver&, const FlowCommand& c) {
         return ExpectServerUpdate(a.runtime, c);
     }},
    {"pause", false,
     [](AppContext& a, FlowDriver&, const FlowCommand&) { return SetPaused(a, true); }},
    {"resume", false,
     [](AppContext& a, FlowDriver&, const FlowCommand&) { return SetPaused(a, false); }},
    {"restart", false,
     [](AppContext& a, FlowDriver&, const FlowCommand&) {
         a.runtime.Restart();
         return Outcome::Pass();
     }},
};

}  // namespace

void AddAppCommands(flow::CommandHandlers& handlers, AppRuntime& runtime) {
    auto app = std::make_shared<AppContext>(runtime);
    // The bus of every process state is watched from its start. The handlers own the records;
    // a runtime restarted after they are gone finds nothing left to tell.
    runtime.AddEngineSetup([watched = std::weak_ptr<AppContext>(app)](engine::Engine&) {
        if (auto alive = watched.lock()) alive->events.Watch();
    });
    for (const AppCommand& command : kAppCommands) {
        flow::CommandHandlers::Handler handler = [app, run = command.run](FlowDriver& d,
                                                                          const FlowCommand& c) {
            return run(*app, d, c);
        };
        if (command.expectation)
            handlers.AddExpectation(command.name, std::move(handler));
        else
            handlers.AddAction(command.name, std::move(handler));
    }
}

void AddCommandsNeedingTheApp(flow::CommandHandlers& handlers) {
    for (const AppCommand& command : kAppCommands)
        handlers.AddAction(command.name, [](FlowDriver&, const FlowCommand& c) {
            return Outcome::Fail(c.name + " needs the app: run with --settings FILE");
        });
}

}  // namespace zephyl::app
