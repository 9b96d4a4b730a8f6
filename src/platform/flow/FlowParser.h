#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/flow/FlowScript.h"

namespace zephyl::flow {

class CommandRegistry;
struct CommandDescription;

// Where a flow's preludes come from: the text of the prelude of that name, or a thrown
// std::invalid_argument saying in one line why there is none.
using PreludeSource = std::function<std::string(const std::string& name)>;

// Parses a whole flow before anything runs: one command a line, blank lines
// and # comments skipped, arguments split like a shell (see SplitArguments),
// each command checked against the grammar `commands` registered for it: its
// name, the number of its arguments and their kinds. Throws FlowParseError
// naming the first bad line.
//
// A line `prelude NAME` stands for the commands of the prelude NAME from `preludes`, parsed the
// same way (a prelude may use another), so flows share a starting state instead of copying it.
// They carry the line of the `prelude` in the flow, and their text says where they come from:
// "tap Privacypanel/btn_agree (prelude signed-in-home, line 3)". A prelude that cannot be read,
// does not parse or includes itself fails at that line.
FlowScript ParseFlow(std::string_view text, const CommandRegistry& commands,
                     const PreludeSource& preludes = {});

// How the reference describes `prelude NAME`, which the parser itself carries out.
const CommandDescription& PreludeCommand();

}  // namespace zephyl::flow
