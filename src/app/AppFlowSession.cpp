/*
 * Ties one app runtime to a flow driver, a screenshot taker and a command registry, so that flow
 * text can be run against the app. The constructor hangs its wiring on the runtime's setup hook,
 * so a restart attaches the same helpers to the new engine. Run hands text, driver and commands to
 * the flow runner.
 */
#include "app/AppFlowSession.h"

#include "app/AppCommands.h"
#include "app/AppRuntime.h"
#include "app/Screenshots.h"
#include "app/WebViews.h"
#include "platform/engine/Engine.h"
#include "platform/engine/OffLoop.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/FlowDriver.h"
#include "platform/flow/FlowRunner.h"
#include "platform/flow/ToolkitCommands.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WebDocument.h"

namespace zephyl::app {

AppFlowSession::AppFlowSession(const AppOptions& options, const WindowGeometry& geometry,
                               std::ostream& err)
    : web_(OpenWebEngine(options.fontFile, err)),
      runtime_(std::make_unique<AppRuntime>(options)),
      screenshots_(std::make_unique<Screenshots>(options.fontFile, options.screenshotDir)),
      driver_(std::make_unique<flow::FlowDriver>(runtime_->Engine(), &runtime_->Views())),
      commands_(std::make_unique<flow::CommandRegistry>()) {
    driver_->SetInFlight(
        [this] { return runtime_->RequestsInFlight() > 0 || engine::OffLoopWorkRunning() > 0; });
    // The runtime already has an engine, so this runs here at once and again after each restart,
    // when the new engine needs the window geometry too.
    runtime_->AddEngineSetup([this, geometry](engine::Engine& engine) {
        driver_->Attach(engine, &runtime_->Views());
        geometry.ApplyTo(engine.Services());
        screenshots_->Attach(ui::UiSystem::Of(engine));
        ui::UiSystem::Of(engine).SetWebEngine(web_.get());
    });
    // Lets go of the engine's UI while it still exists; the setup above attaches to the next one.
    runtime_->AddRestartTeardown([this](engine::Engine&) { screenshots_->Detach(); });
    flow::AddToolkitCommands(*commands_);
    AddAppCommands(*commands_, *runtime_);
    AddScreenshotCommand(*commands_, *screenshots_);
}

// The driver and the pictures go before the app they look at, the web engine after it.
AppFlowSession::~AppFlowSession() {
    // The command handlers share a context that refers to the runtime, so they go first.
    commands_.reset();
    driver_.reset();
    screenshots_.reset();
    runtime_.reset();
    web_.reset();
}

int AppFlowSession::Run(std::string_view flowText, std::ostream& out,
                        const flow::PreludeSource& preludes) {
    return flow::RunFlowText(flowText, *driver_, *commands_, out, preludes);
}

}  // namespace zephyl::app
