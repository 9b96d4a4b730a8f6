#pragma once

#include <string_view>

#include "platform/flow/FlowScript.h"

namespace zephyl::flow {

// Parses a whole flow before anything runs: one command a line, blank lines
// and # comments skipped, arguments split like a shell (see SplitArguments),
// each command checked against the language for its name, the number of its
// arguments and their kinds. Throws FlowParseError naming the first bad line.
FlowScript ParseFlow(std::string_view text);

}  // namespace zephyl::flow
