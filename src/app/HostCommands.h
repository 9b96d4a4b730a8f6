#pragma once

#include <string>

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

// The flow playing, setting and watching the Android host:
//   host-callback NAME TEXT        the host calls back NAME (OnGetOaidCallBack, ...) with TEXT;
//                                  delivered on the next frame, which it steps
//   host-set KEY VALUE             the simulated host's state (oaid, sim_number, auth, ...)
//   expect-host-call METHOD [ARG]  the app called METHOD (with ARG as its first argument, "*"
//                                  standing for any run of characters); each expectation claims
//                                  one call, so two calls need two of them
//   expect-no-host-call METHOD     no call of METHOD that an expectation has not claimed
// The host's record, and so what was claimed, outlives a restart. Reports name methods only,
// never arguments: they carry credentials and personal data.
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

}  // namespace zephyl::app
