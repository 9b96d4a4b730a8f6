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
#include "core/DataManager.h"
#include "platform/engine/Engine.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/FlowScript.h"
#include "screenmanager/UIManager.h"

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
    flow::CommandSpec spec;
    AppHandler run;
    bool expectation;  // repeated every frame until it passes
};

AppCommand Action(flow::CommandSpec spec, AppHandler run) { return {std::move(spec), run, false}; }

AppCommand Expectation(flow::CommandSpec spec, AppHandler run) {
    return {std::move(spec), run, true};
}

struct AppCommandSection {
    flow::CommandSection heading;
    std::vector<AppCommand> commands;
};

// Every command about the app, its grammar and help beside what carries it out: a new one is one
// entry here. Runs without the app register the same grammar, so a flow parses alike in both.
const std::vector<AppCommandSection>& AppCommandTable() {
    using K = flow::ArgKind;
    static const std::vector<AppCommandSection> table = {
        {{"Screens",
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
             Expectation({{"expect-front SCREEN"},
                          "the screen is open and in front of every other screen of its layer",
                          "expect-front Characteristicpanel"},
                         [](AppContext&, FlowDriver& d, const FlowCommand& c) {
                             return ExpectFront(d, c);
                         }),
             Expectation({{"expect-toast TEXT"},
                          "a toast showing TEXT is rising on TipsPanel (each one lasts 0.6 s)",
                          "expect-toast 已复制"},
                         [](AppContext&, FlowDriver& d, const FlowCommand& c) {
                             return ExpectToast(d, c);
                         }),
             Action({{"back"},
                     "the phone's back key (Escape or Alt+Left in the window): the front screen's "
                     "back button, marked \"goesBack\" in its stored view, is pressed as a tap "
                     "would press it; a screen without one ignores it",
                     "back"},
                    [](AppContext&, FlowDriver&, const FlowCommand&) {
                        UIManager::instance->Back();
                        return Outcome::Pass();
                    }),
         }},
        {{"The app's process",
          "The app's store and its life as the phone sees it. Reports never show a stored value."},
         {
             Expectation({{"expect-store KEY VALUE|absent"},
                          "what the store's GetData answers for KEY (memory, else preferences)",
                          "expect-store Authorization absent"},
                         [](AppContext&, FlowDriver& d, const FlowCommand& c) {
                             return ExpectStore(d, c);
                         }),
             Action(
                 {{"pause"}, "the app leaves the foreground", "pause"},
                 [](AppContext& a, FlowDriver&, const FlowCommand&) { return SetPaused(a, true); }),
             Action({{"resume"}, "the app comes back to the foreground", "resume"},
                    [](AppContext& a, FlowDriver&, const FlowCommand&) {
                        return SetPaused(a, false);
                    }),
             Action({{"restart"},
                     "a new process state over the same data directory, host and device",
                     "restart"},
                    [](AppContext& a, FlowDriver&, const FlowCommand&) {
                        a.runtime.Restart();
                        return Outcome::Pass();
                    }),
         }},
        {{"The host and the bus",
          "The simulated Android host and the app's event bus. Expectations of host calls and "
          "events claim what they match, so a flow that expects a call twice needs two calls; "
          "reports never show a call's arguments or an event's text."},
         {
             Action({{"host-callback NAME TEXT"},
                     "the host calls back NAME (OnGetPhoneInfoCallBack, OnOpenLoginAuthCallBack, "
                     "OnGetOaidCallBack, OnOpenVipCallBack) with TEXT, delivered in the frame it "
                     "steps",
                     "host-callback OnGetOaidCallBack '{\"code\":0,\"result\":\"oaid-1\"}'"},
                    [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                        return a.host.Callback(d, c);
                    }),
             Action({{"host-set KEY VALUE"},
                     "the simulated host's state (keyboard_enabled, keyboard_selected, "
                     "sim_number, settings_delay, clipboard, ...); not on the editor platform",
                     "host-set keyboard_enabled 1"},
                    [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                        return a.host.Set(d, c);
                    }),
             Expectation({{"expect-host-call METHOD [ARG]"},
                          "the app called the host's METHOD (with ARG as its first argument; * "
                          "stands for any run of characters)",
                          "expect-host-call copyTextToClipboard \"*\""},
                         [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                             return a.host.ExpectCall(d, c);
                         }),
             Expectation({{"expect-no-host-call METHOD"},
                          "no call of METHOD that an expectation has not claimed",
                          "expect-no-host-call getAndroidId"},
                         [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                             return a.host.ExpectNoCall(d, c);
                         }),
             Expectation({{"expect-event EVENT [TEXT]"},
                          "the app raised EVENT on its bus, with a record carrying TEXT (a host "
                          "answer, a closed screen's name, an exchange's address; * stands for "
                          "any run of characters); every event is watched from the start of each "
                          "process state",
                          "expect-event UIEVENT_CLOSE_UI Characteristicpanel"},
                         [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                             return a.events.Expect(d, c);
                         }),
         }},
        {{"The development server",
          "The development server the app runs against, told and asked through its /dev/ "
          "endpoints at the settings' ApiBaseUrl with their CaFile (the app itself never calls "
          "them). DEVICE is a flow's device, named after it (suite.name). \"Once the app's "
          "requests are answered\" waits for the requests in flight first. Reports never show a "
          "code, a profile value or a chat message."},
         {
             Action({{"type-sms-code PATH PHONE", {K::Path}},
                     "once the app's requests are answered, types the last SMS code the server "
                     "made for PHONE (GET /dev/sms-code) into the input field at PATH",
                     "type-sms-code PhoneLoginpanel/otpNumberInput 13800138000"},
                    [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                        return TypeSmsCode(a.runtime, d, c);
                    }),
             Action({{"type-wrong-sms-code PATH PHONE", {K::Path}},
                     "the same with every digit changed, so the code is wrong for certain",
                     "type-wrong-sms-code PhoneLoginpanel/otpNumberInput 13800138000"},
                    [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                        return TypeWrongSmsCode(a.runtime, d, c);
                    }),
             // A request once sent stays sent: nothing to wait for.
             Action({{"expect-no-request PATH"},
                     "fails when the app has sent a request to the server path PATH (the address "
                     "without the server and the query), over every process state of the run",
                     "expect-no-request /account/api/v1/acc/login/oneclick"},
                    [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                        return ExpectNoRequest(a.runtime, c);
                    }),
             Expectation({{"expect-server-update DEVICE POINTER VALUE"},
                          "once the app's requests are answered, the last profile update the "
                          "server logged for DEVICE (GET /dev/profile-updates) holds at the JSON "
                          "pointer POINTER the JSON value VALUE (in a string * stands for any run "
                          "of characters); a mismatch says where, not what",
                          "expect-server-update home.heartbeat /body/intimacy '\"53\"'"},
                         [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                             return ExpectServerUpdate(a.runtime, c);
                         }),
             Expectation({{"expect-server-updates DEVICE POINTER MIN MAX"},
                          "the same log holds from MIN to MAX updates with something at POINTER: "
                          "how often the app sent a value, not what it was",
                          "expect-server-updates home.heartbeat /body/intimacy 4 5"},
                         [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                             return ExpectServerUpdateCount(a.runtime, c);
                         }),
             Expectation({{"expect-server-chat DEVICE POINTER VALUE"},
                          "as expect-server-update, over the chat completions the server received "
                          "from DEVICE (GET /dev/chat-completions)",
                          "expect-server-chat trial.tour-female /body/lang_style '\"撒娇\"'"},
                         [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                             return ExpectServerChat(a.runtime, c);
                         }),
             Expectation({{"expect-server-chats DEVICE MIN MAX"},
                          "the server received from MIN to MAX chat completions from DEVICE",
                          "expect-server-chats trial.tour-female 1 1"},
                         [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                             return ExpectServerChatCount(a.runtime, c);
                         }),
             Action({{"refuse-next-chat DEVICE"},
                     "the server answers the next chat completion of DEVICE with a failure (POST "
                     "/dev/chat-refusals)",
                     "refuse-next-chat trial.failed-answer-ends-tour"},
                    [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                        return RefuseNextChat(a.runtime, c);
                    }),
             Action({{"reply-next-chat DEVICE TEXT [TIMES]"},
                     "the server answers the next chat completion of DEVICE with one reply, TEXT "
                     "repeated TIMES (1 to 10000) times (POST /dev/chat-replies)",
                     "reply-next-chat app.long-server-texts 这是一条很长的回复。 200"},
                    [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                        return ReplyNextChat(a.runtime, c);
                    }),
             Action({{"retitle DEVICE TEXT [TIMES]"},
                     "every plan and article DEVICE is sent from now on is titled TEXT repeated "
                     "TIMES (1 to 10000) times (POST /dev/titles), to see long titles in their "
                     "boxes",
                     "retitle app.long-server-texts 这是一个非常长的标题 4"},
                    [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                        return Retitle(a.runtime, c);
                    }),
             Action({{"show-corpus DEVICE"},
                     "DEVICE sees the server's article corpus in category 1 from now on (POST "
                     "/dev/corpus)",
                     "show-corpus articles.corpus"},
                    [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                        return ShowCorpus(a.runtime, c);
                    }),
             Action({{"lengthen-lists DEVICE COUNT"},
                     "DEVICE gets article lists COUNT (1 to 100000) long from now on, each "
                     "category's articles repeated and every title numbered by its position "
                     "(POST /dev/list-length)",
                     "lengthen-lists articles.long-list 10000"},
                    [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                        return LengthenLists(a.runtime, c);
                    }),
             Action({{"server-fault DEVICE PATH MODE [ARG] [COUNT]"},
                     "the server plays the fault MODE on the next COUNT (1) requests of DEVICE to "
                     "the server path PATH, a pattern when it ends in * (POST /dev/faults): delay "
                     "and stall take ARG milliseconds; status-500, status-204, not-base64, "
                     "truncated, drop and endless none; off forgets DEVICE's faults on PATH",
                     "server-fault faults.shop '/applet/api/v1/*' delay 1500 2"},
                    [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                        return SetServerFault(a.runtime, c);
                    }),
             Action({{"name-user DEVICE NICKNAME"},
                     "the server gives the user of DEVICE a nickname (POST /dev/nickname), which "
                     "the user record carries from the app's next sign-in on",
                     "name-user personal.names 小满"},
                    [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                        return NameUser(a.runtime, c);
                    }),
             Action({{"expect-account-id PATH DEVICE [PREFIX]", {K::Path}},
                     "fails unless the text at PATH is PREFIX followed by the account id the "
                     "server gave DEVICE (GET /dev/account-id), which a flow cannot know "
                     "beforehand: users are numbered as they come",
                     "expect-account-id Personalpanel/user_id personal.names \"UID ：\""},
                    [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                        return ExpectAccountId(a.runtime, d, c);
                    }),
             Action({{"confirm-payment"},
                     "the simulated payment app confirms the last payment the host was handed: "
                     "once the app's requests are answered, the server is told to pay it (POST "
                     "/dev/pay), as the window's payment sheet does",
                     "confirm-payment"},
                    [](AppContext& a, FlowDriver& d, const FlowCommand&) {
                        return ConfirmPayment(a.runtime, d);
                    }),
         }},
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
    for (const AppCommandSection& section : AppCommandTable()) {
        commands.AddSection(section.heading.title, section.heading.intro);
        for (const AppCommand& command : section.commands) {
            flow::CommandRegistry::Handler handler = [app, run = command.run](
                                                         FlowDriver& d, const FlowCommand& c) {
                return run(*app, d, c);
            };
            if (command.expectation)
                commands.AddExpectation(command.spec, std::move(handler));
            else
                commands.AddAction(command.spec, std::move(handler));
        }
    }
}

void AddCommandsNeedingTheApp(flow::CommandRegistry& commands) {
    for (const AppCommandSection& section : AppCommandTable()) {
        commands.AddSection(section.heading.title, section.heading.intro);
        for (const AppCommand& command : section.commands)
            commands.AddUnavailable(
                command.spec, command.expectation,
                command.spec.grammar.Name() + " needs the app: run with --settings FILE");
    }
}

}  // namespace zephyl::app
