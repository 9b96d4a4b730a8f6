#pragma once

#include <iosfwd>
#include <string_view>

#include "platform/flow/FlowParser.h"
#include "platform/flow/FlowScript.h"

namespace zephyl::flow {

class CommandRegistry;
class FlowDriver;

// Exit statuses of a flow run.
inline constexpr int kFlowPassed = 0;
inline constexpr int kFlowFailed = 1;
inline constexpr int kFlowUnusable = 2;  // cannot be parsed (or read, or started)

// Runs the commands in order and writes one line per command:
//   ok   line 3: tap PhoneLoginpanel/btn_getcode
//   FAIL line 7: expect-text PhoneLoginpanel/inputotp_phonenumber 138 -> found "13"
// The first failure ends the run. The last line is always "N passed, N failed".
int RunFlow(const FlowScript& script, FlowDriver& driver, const CommandRegistry& commands,
            std::ostream& out);

// Parses (with its preludes from `preludes`) and runs a flow's text; a flow that cannot be parsed
// runs nothing, writes "ERROR line N: <problem>" and the summary, and answers kFlowUnusable.
int RunFlowText(std::string_view text, FlowDriver& driver, const CommandRegistry& commands,
                std::ostream& out, const PreludeSource& preludes = {});

}  // namespace zephyl::flow
