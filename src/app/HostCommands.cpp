/*
 * Plays the host's side of a flow and checks the calls the app made to it. Callbacks are posted as
 * engine messages and delivered by stepping a frame, while settings go straight to the simulated
 * host. Both call expectations read the host's record through one shared ledger of claims, so
 * their outcome depends on the order in which the flow runs them.
 */
#include "app/HostCommands.h"

#include <stdexcept>
#include <string>

#include "app/AppRuntime.h"
#include "app/TextPattern.h"
#include "bridge/HostMethods.h"
#include "host/SimulatedHost.h"
#include "platform/engine/Engine.h"
#include "platform/flow/FlowDriver.h"
#include "platform/flow/FlowScript.h"

namespace zephyl::app {

using flow::Outcome;

host::SimulatedHost& HostCommands::Host() const {
    host::SimulatedHost* host = runtime_.SimulatedHost();
    if (!host) throw std::runtime_error("the editor platform has no host");
    return *host;
}

std::string HostCommands::UnclaimedCalls() const {
    const auto& calls = Host().Calls();
    return claimed_.DescribeUnclaimed(calls.size(), "calls",
                                      [&](std::size_t i) { return calls[i].method; });
}

Outcome HostCommands::Callback(flow::FlowDriver& driver, const flow::FlowCommand& command) {
    const std::string& name = command.args[0];
    bool known = false;
    std::string names;
    for (std::string_view callback : HostCallback::kAll) {
        // An earlier match is kept while the loop goes on, because a failure report needs the full
        // list of names.
        known = known || callback == name;
        names += (names.empty() ? "" : ", ") + std::string(callback);
    }
    if (!known) return Outcome::Fail("the host has no callback " + name + " (" + names + ")");
    runtime_.Engine().PostMessage(std::string(HostCallback::kTarget), name, command.args[1]);
    driver.StepFrame();
    return Outcome::Pass();
}

Outcome HostCommands::Set(flow::FlowDriver& /*driver*/, const flow::FlowCommand& command) {
    Host().Set(command.args[0], command.args[1]);
    return Outcome::Pass();
}

Outcome HostCommands::ExpectCall(flow::FlowDriver& /*driver*/, const flow::FlowCommand& command) {
    const auto& calls = Host().Calls();
    const std::string& method = command.args[0];
    const bool withArgument = command.args.size() > 1;
    // Without an argument in the command, any call of the method can be claimed. With one, a call
    // made without arguments does not match, not even for "*".
    const bool claimed = claimed_.Claim(calls.size(), [&](std::size_t i) {
        const host::SimulatedHost::CallRecord& call = calls[i];
        return call.method == method &&
               (!withArgument ||
                (!call.args.empty() && MatchesPattern(call.args[0], command.args[1])));
    });
    return claimed ? Outcome::Pass() : Outcome::Fail(UnclaimedCalls());
}

Outcome HostCommands::ExpectNoCall(flow::FlowDriver& /*driver*/, const flow::FlowCommand& command) {
    const auto& calls = Host().Calls();
    // Arguments play no part here: one unclaimed call of the method fails the command, whatever it
    // carried.
    const bool called = claimed_.AnyUnclaimed(
        calls.size(), [&](std::size_t i) { return calls[i].method == command.args[0]; });
    return called ? Outcome::Fail("called: " + command.args[0]) : Outcome::Pass();
}

}  // namespace zephyl::app
