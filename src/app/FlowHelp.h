#pragma once

#include <iosfwd>

namespace zephyl::app {

// The reference of every flow command, the toolkit's and the app's, as `zephyl --flow-help`
// prints it and docs/flows.md holds it.
void WriteFlowHelp(std::ostream& out);

}  // namespace zephyl::app
