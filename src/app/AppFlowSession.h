#pragma once

#include <iosfwd>
#include <memory>
#include <string_view>

#include "app/AppOptions.h"
#include "platform/flow/FlowParser.h"

namespace zephyl::ui {
class WebEngine;
}  // namespace zephyl::ui

namespace zephyl::flow {
class CommandRegistry;
class FlowDriver;
}  // namespace zephyl::flow

namespace zephyl::app {

class AppRuntime;
class Screenshots;

// The app driven by flows without a window: one AppRuntime, a flow driver that follows each of
// its engines (a restart brings a new one), the screenshots and every command. The headless
// runner runs one flow in it; the frame benchmarks run one to bring a screen up and then draw
// what it shows.
class AppFlowSession {
public:
    // Throws StartupError with one line when the app cannot start. Web views parse with the
    // web engine opened here; why it could not open goes to `err`, and they stay blank.
    AppFlowSession(const AppOptions& options, const WindowGeometry& geometry, std::ostream& err);
    ~AppFlowSession();
    AppFlowSession(const AppFlowSession&) = delete;
    AppFlowSession& operator=(const AppFlowSession&) = delete;

    // Runs a flow's text (its preludes from `preludes`), one report line per command into `out`;
    // answers its exit status.
    int Run(std::string_view flowText, std::ostream& out, const flow::PreludeSource& preludes = {});
    AppRuntime& Runtime() { return *runtime_; }

private:
    // Before the runtime: its engines' web views parse with it until the end.
    std::unique_ptr<ui::WebEngine> web_;
    std::unique_ptr<AppRuntime> runtime_;
    std::unique_ptr<Screenshots> screenshots_;
    std::unique_ptr<flow::FlowDriver> driver_;
    std::unique_ptr<flow::CommandRegistry> commands_;
};

}  // namespace zephyl::app
