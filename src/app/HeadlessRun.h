#pragma once

#include <iosfwd>

namespace zephyl::app {

struct AppOptions;

// Runs the options' flow against a fresh engine with the toolkit and the
// stored views of the assets folder, writing the report to `out` and problems
// that stop the run to `err`. Answers the flow's exit status.
int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace zephyl::app
