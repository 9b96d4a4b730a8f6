/*
 * Lets a flow act as the Android host and check what the app asked of it. Callback sends a message
 * into the engine as the host would, Set changes the simulated host's state, and the two
 * expectations read the host's call record. That record is matched against claimed_ by index, so a
 * call, once claimed, cannot satisfy a second expectation. Callback goes through the engine alone;
 * the other commands need a simulated host and throw through Host where there is none.
 */
#include "app/HostCommands.h"

#include <stdexcept>
#include <string>

#include "app/AppContext.h"
#include "app/AppRuntime.h"
#include "app/TextPattern.h"
#include "bridge/HostMethods.h"
#include "host/SimulatedHost.h"
#include "platform/engine/Engine.h"
#include "platform/flow/FlowDriver.h"
#include "platform/flow/FlowScript.h"

namespace zephyl::app {

using flow::FlowCommand;
using flow::FlowDriver;
using flow::Outcome;

// The host is fetched from the runtime on each use instead of being kept, so no pointer is held
// here between commands. The exception's text is the explanation for the editor platform.
host::SimulatedHost& HostCommands::Host() const {
    host::SimulatedHost* host = runtime_.SimulatedHost();
    if (!host) throw std::runtime_error("the editor platform has no host");
    return *host;
}

std::string HostCommands::UnclaimedCalls() const {
    const auto& calls = Host().Calls();
    // Gives the failure text of ExpectCall. Only method names are handed over, so arguments cannot
    // leak into a report.
    return claimed_.DescribeUnclaimed(calls.size(), "calls",
                                      [&](std::size_t i) { return calls[i].method; });
}

Outcome HostCommands::Callback(flow::FlowDriver& driver, const flow::FlowCommand& command) {
    const std::string& name = command.args[0];
    bool known = false;
    std::string names;
    // One pass both checks the name and builds the comma-separated list for the message, so a
    // typing mistake is answered with the valid names.
    for (std::string_view callback : HostCallback::kAll) {
        known = known || callback == name;
        names += (names.empty() ? "" : ", ") + std::string(callback);
    }
    if (!known) return Outcome::Fail("the host has no callback " + name + " (" + names + ")");
    // Addressed by target and method name, like a message from the real host. The text goes
    // through as written and is not checked to be JSON, so a flow can also play a malformed
    // answer.
    runtime_.Engine().PostMessage(std::string(HostCallback::kTarget), name, command.args[1]);
    // The posted message is delivered in a frame, so one is stepped here; the flow's next command
    // then already sees the effect of the callback.
    driver.StepFrame();
    return Outcome::Pass();
}

Outcome HostCommands::Set(flow::FlowDriver& /*driver*/, const flow::FlowCommand& command) {
    // Key and value go to the host unchecked here, and the command passes unless Host or Set
    // throws.
    Host().Set(command.args[0], command.args[1]);
    return Outcome::Pass();
}

Outcome HostCommands::ExpectCall(flow::FlowDriver& /*driver*/, const flow::FlowCommand& command) {
    const auto& calls = Host().Calls();
    const std::string& method = command.args[0];
    const bool withArgument = command.args.size() > 1;
    // Claiming happens together with the match. With two recorded calls of copyTextToClipboard,
    // two expectations pass and a third fails.
    const bool claimed = claimed_.Claim(calls.size(), [&](std::size_t i) {
        const host::SimulatedHost::CallRecord& call = calls[i];
        // With ARG given, a call that had no arguments never matches, and the emptiness test must
        // come before args[0] is read. Arguments after the first are not compared.
        return call.method == method &&
               (!withArgument ||
                (!call.args.empty() && MatchesPattern(call.args[0], command.args[1])));
    });
    return claimed ? Outcome::Pass() : Outcome::Fail(UnclaimedCalls());
}

Outcome HostCommands::ExpectNoCall(flow::FlowDriver& /*driver*/, const flow::FlowCommand& command) {
    const auto& calls = Host().Calls();
    // Asks without claiming, so repeating the command gives the same answer while the record
    // stands. If getAndroidId was called twice and one call was claimed, the other still makes
    // this fail.
    const bool called = claimed_.AnyUnclaimed(
        calls.size(), [&](std::size_t i) { return calls[i].method == command.args[0]; });
    return called ? Outcome::Fail("called: " + command.args[0]) : Outcome::Pass();
}

AppCommandSection HostCommandSection() {
    return {
        {"The host",
         "The simulated Android host. Each expectation of a call claims the call it matches, so a "
         "flow that expects a call twice needs two calls; the record, and so what was claimed, "
         "outlives a restart. Reports name methods only, never arguments: they carry credentials "
         "and personal data."},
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
        }};
}

}  // namespace zephyl::app
