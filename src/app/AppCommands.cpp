#include "app/AppCommands.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppRuntime.h"
#include "app/EventCommands.h"
#include "app/HostCommands.h"
#include "app/ScreenCommands.h"
#include "app/ServerCommands.h"
#include "app/ServerFaultCommand.h"
#include "platform/engine/Engine.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/FlowScript.h"
#include "screenmanager/UIManager.h"
#include "store/DataManager.h"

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

using AppHandler = Outcome (*)(AppContext&, FlowDriver&, const FlowCommand&);

struct AppCommand {
    flow::CommandGrammar grammar;
    AppHandler run;
    bool expectation;  // repeated every frame until it passes
};

AppCommand Action(flow::CommandGrammar grammar, AppHandler run) {
    return {std::move(grammar), run, false};
}

AppCommand Expectation(flow::CommandGrammar grammar, AppHandler run) {
    return {std::move(grammar), run, true};
}

// Every command about the app, its grammar beside what carries it out: a new one is one entry
// here. Runs without the app register the same grammar, so a flow parses alike in both.
const std::vector<AppCommand>& AppCommandTable() {
    using K = flow::ArgKind;
    static const std::vector<AppCommand> table = {
        Expectation(
            {"expect-open SCREEN [LAYER]"},
            [](AppContext&, FlowDriver& d, const FlowCommand& c) { return ExpectOpen(d, c); }),
        Expectation(
            {"expect-closed SCREEN"},
            [](AppContext&, FlowDriver& d, const FlowCommand& c) { return ExpectClosed(d, c); }),
        Expectation(
            {"expect-front SCREEN"},
            [](AppContext&, FlowDriver& d, const FlowCommand& c) { return ExpectFront(d, c); }),
        Expectation({"expect-toast TEXT"}, [](AppContext&, FlowDriver& d,
                                              const FlowCommand& c) { return ExpectToast(d, c); }),
        Expectation(
            {"expect-store KEY VALUE|absent"},
            [](AppContext&, FlowDriver& d, const FlowCommand& c) { return ExpectStore(d, c); }),
        Expectation({"expect-event EVENT [TEXT]"},
                    [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                        return a.events.Expect(d, c);
                    }),
        Action({"host-callback NAME TEXT"},
               [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                   return a.host.Callback(d, c);
               }),
        Action({"host-set KEY VALUE"},
               [](AppContext& a, FlowDriver& d, const FlowCommand& c) { return a.host.Set(d, c); }),
        Expectation({"expect-host-call METHOD [ARG]"},
                    [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                        return a.host.ExpectCall(d, c);
                    }),
        Expectation({"expect-no-host-call METHOD"},
                    [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                        return a.host.ExpectNoCall(d, c);
                    }),
        Action({"type-sms-code PATH PHONE", {K::Path}},
               [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                   return TypeSmsCode(a.runtime, d, c);
               }),
        Action({"type-wrong-sms-code PATH PHONE", {K::Path}},
               [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                   return TypeWrongSmsCode(a.runtime, d, c);
               }),
        // A request once sent stays sent: nothing to wait for.
        Action({"expect-no-request PATH"},
               [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                   return ExpectNoRequest(a.runtime, c);
               }),
        Expectation({"expect-server-update DEVICE POINTER VALUE"},
                    [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                        return ExpectServerUpdate(a.runtime, c);
                    }),
        Expectation({"expect-server-updates DEVICE POINTER MIN MAX"},
                    [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                        return ExpectServerUpdateCount(a.runtime, c);
                    }),
        Expectation({"expect-server-chat DEVICE POINTER VALUE"},
                    [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                        return ExpectServerChat(a.runtime, c);
                    }),
        Expectation({"expect-server-chats DEVICE MIN MAX"},
                    [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                        return ExpectServerChatCount(a.runtime, c);
                    }),
        Action({"refuse-next-chat DEVICE"},
               [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                   return RefuseNextChat(a.runtime, c);
               }),
        Action({"reply-next-chat DEVICE TEXT [TIMES]"},
               [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                   return ReplyNextChat(a.runtime, c);
               }),
        Action(
            {"retitle DEVICE TEXT [TIMES]"},
            [](AppContext& a, FlowDriver&, const FlowCommand& c) { return Retitle(a.runtime, c); }),
        Action({"show-corpus DEVICE"},
               [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                   return ShowCorpus(a.runtime, c);
               }),
        Action({"lengthen-lists DEVICE COUNT"},
               [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                   return LengthenLists(a.runtime, c);
               }),
        Action({"server-fault DEVICE PATH MODE [ARG] [COUNT]"},
               [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                   return SetServerFault(a.runtime, c);
               }),
        Action({"name-user DEVICE NICKNAME"},
               [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                   return NameUser(a.runtime, c);
               }),
        Action({"expect-account-id PATH DEVICE [PREFIX]", {K::Path}},
               [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                   return ExpectAccountId(a.runtime, d, c);
               }),
        Action({"confirm-payment"},
               [](AppContext& a, FlowDriver& d, const FlowCommand&) {
                   return ConfirmPayment(a.runtime, d);
               }),
        Action({"pause"},
               [](AppContext& a, FlowDriver&, const FlowCommand&) { return SetPaused(a, true); }),
        Action({"resume"},
               [](AppContext& a, FlowDriver&, const FlowCommand&) { return SetPaused(a, false); }),
        Action({"back"},
               [](AppContext&, FlowDriver&, const FlowCommand&) {
                   UIManager::instance->Back();
                   return Outcome::Pass();
               }),
        Action({"restart"},
               [](AppContext& a, FlowDriver&, const FlowCommand&) {
                   a.runtime.Restart();
                   return Outcome::Pass();
               }),
    };
    return table;
}

}  // namespace

void AddAppCommands(flow::CommandRegistry& commands, AppRuntime& runtime) {
    auto app = std::make_shared<AppContext>(runtime);
    // The bus of every process state is watched from its start. The handlers own the records;
    // a runtime restarted after they are gone finds nothing left to tell.
    runtime.AddEngineSetup([watched = std::weak_ptr<AppContext>(app)](engine::Engine&) {
        if (auto alive = watched.lock()) alive->events.Watch();
    });
    for (const AppCommand& command : AppCommandTable()) {
        flow::CommandRegistry::Handler handler = [app, run = command.run](FlowDriver& d,
                                                                          const FlowCommand& c) {
            return run(*app, d, c);
        };
        if (command.expectation)
            commands.AddExpectation(command.grammar, std::move(handler));
        else
            commands.AddAction(command.grammar, std::move(handler));
    }
}

void AddCommandsNeedingTheApp(flow::CommandRegistry& commands) {
    for (const AppCommand& command : AppCommandTable())
        commands.AddAction(command.grammar, [](FlowDriver&, const FlowCommand& c) {
            return Outcome::Fail(c.name + " needs the app: run with --settings FILE");
        });
}

}  // namespace zephyl::app
