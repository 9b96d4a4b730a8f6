#pragma once

#include <string_view>

#include "platform/flow/FlowScript.h"

namespace zephyl::flow {

class CommandRegistry;

// Parses a whole flow before anything runs: one command a line, blank lines
// and # comments skipped, arguments split like a shell (see SplitArguments),
// each command checked against the grammar `commands` registered for it: its
// name, the number of its arguments and their kinds. Throws FlowParseError
// naming the first bad line.
FlowScript ParseFlow(std::string_view text, const CommandRegistry& commands);

}  // namespace zephyl::flow
