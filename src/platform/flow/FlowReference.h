#pragma once

#include <iosfwd>

namespace zephyl::flow {

class CommandRegistry;

// The reference of the language `commands` knows, in Markdown that reads as plain text too: each
// section under its heading with what its commands share, then one line per command (its usage,
// what it does, an example), and the preludes the parser reads. `zephyl --flow-help` prints it,
// and docs/flows.md holds it.
void WriteFlowReference(const CommandRegistry& commands, std::ostream& out);

}  // namespace zephyl::flow
