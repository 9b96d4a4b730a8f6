#pragma once

#include <iosfwd>

namespace zephyl::app {

struct AppOptions;

// Runs the options' flow headless, writing the report to `out` and problems that stop the run to
// `err`; answers the flow's exit status. With settings the flow drives the app (AppRuntime) and
// has the app-level commands; without, it drives a bare engine with the UI toolkit and the stored
// views of the assets folder, for views made for tests.
int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace zephyl::app
