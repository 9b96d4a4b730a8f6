/*
 * Lets a flow script check what the app has stored and move the app through pausing, resuming and
 * restarting. ProcessCommandSection builds a table in which an entry joins a usage text to a
 * lambda; the lambda hands on the driver or the app context, and the returned Outcome carries the
 * result. The store check only reads, while the life commands act on the runtime and pass once
 * their call returns.
 */
#include "app/ProcessCommands.h"

#include <optional>
#include <string>

#include "app/AppContext.h"
#include "app/AppRuntime.h"
#include "platform/engine/Engine.h"
#include "platform/flow/FlowScript.h"
#include "store/DataManager.h"

namespace zephyl::app {

using flow::FlowCommand;
using flow::FlowDriver;
using flow::Outcome;

namespace {

// The word absent in place of VALUE asks for a missing key, so a stored value spelled exactly
// "absent" cannot be expected. With "abc" stored and "abd" expected, the report is "another value
// of 3 bytes".
Outcome ExpectStore(FlowDriver& /*driver*/, const FlowCommand& command) {
    DataManager* store = DataManager::instance.Get();
    // The store is looked up on each call, so no pointer to it is kept across a restart.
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

Outcome SetPaused(AppContext& app, bool paused) {
    app.runtime.Engine().SetApplicationPaused(paused);
    return Outcome::Pass();
}

}  // namespace

AppCommandSection ProcessCommandSection() {
    return {
        {"The app's process",
         "The app's store and its life as the phone sees it. Reports never show a stored value."},
        {
            Expectation(
                {{"expect-store KEY VALUE|absent"},
                 "what the store's GetData answers for KEY (memory, else preferences)",
                 "expect-store Authorization absent"},
                [](AppContext&, FlowDriver& d, const FlowCommand& c) { return ExpectStore(d, c); }),
            Action(
                {{"pause"}, "the app leaves the foreground", "pause"},
                [](AppContext& a, FlowDriver&, const FlowCommand&) { return SetPaused(a, true); }),
            Action(
                {{"resume"}, "the app comes back to the foreground", "resume"},
                [](AppContext& a, FlowDriver&, const FlowCommand&) { return SetPaused(a, false); }),
            Action({{"restart"},
                    "a new process state over the same data directory, host and device",
                    "restart"},
                   [](AppContext& a, FlowDriver&, const FlowCommand&) {
                       a.runtime.Restart();
                       return Outcome::Pass();
                   }),
        }};
}

}  // namespace zephyl::app
