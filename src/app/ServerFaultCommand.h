#pragma once

#include "platform/flow/Outcome.h"

namespace zephyl::flow {
struct FlowCommand;
}  // namespace zephyl::flow

namespace zephyl::app {

class AppRuntime;

//   server-fault DEVICE PATH MODE [ARG] [COUNT]
// The development server plays a fault on the next COUNT (1) requests of DEVICE to the server
// path PATH (every path it begins when it ends in '*'), through its development endpoint
// POST /dev/faults. MODE is delay and stall with ARG milliseconds; status-500, status-204,
// not-base64, truncated, drop and endless without; off forgets the device's faults on PATH.
// Faults on a path are played oldest first, so a flow can line several up.
flow::Outcome SetServerFault(AppRuntime& runtime, const flow::FlowCommand& command);

}  // namespace zephyl::app
