#pragma once

#include <string>

#include "app/AppCommand.h"
#include "app/ClaimLedger.h"
#include "platform/flow/Outcome.h"

namespace zephyl::flow {
struct FlowCommand;
class FlowDriver;
}  // namespace zephyl::flow
namespace zephyl::host {
class SimulatedHost;
}

namespace zephyl::app {

class AppRuntime;

// The flow playing, setting and watching the Android host: host-callback, host-set,
// expect-host-call, expect-no-host-call (HostCommandSection registers them). Each expectation
// claims one call. The host's record, and so what was claimed, outlives a restart. Reports name
// methods only, never arguments: they carry credentials and personal data.
class HostCommands {
public:
    explicit HostCommands(AppRuntime& runtime) : runtime_(runtime) {}

    flow::Outcome Callback(flow::FlowDriver& driver, const flow::FlowCommand& command);
    flow::Outcome Set(flow::FlowDriver& driver, const flow::FlowCommand& command);
    flow::Outcome ExpectCall(flow::FlowDriver& driver, const flow::FlowCommand& command);
    flow::Outcome ExpectNoCall(flow::FlowDriver& driver, const flow::FlowCommand& command);

private:
    // Throws on the editor platform, which has no host.
    host::SimulatedHost& Host() const;
    std::string UnclaimedCalls() const;

    AppRuntime& runtime_;
    ClaimLedger claimed_;
};

AppCommandSection HostCommandSection();

}  // namespace zephyl::app
