/*
 * Runs one flow script without a window and turns problems found before it starts into a message
 * and an exit status. RunHeadless reads the script, checks the assets folder and parses the
 * geometry before any engine is built, then picks one of two ways by whether a settings file was
 * given: a full app session, or a bare engine with the toolkit. Both ways look for preludes beside
 * the flow file and answer the status of the flow run.
 */
#include "app/HeadlessRun.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/AppCommands.h"
#include "app/AppComponents.h"
#include "app/AppFlowSession.h"
#include "app/AppOptions.h"
#include "app/AppRuntime.h"
#include "app/Screenshots.h"
#include "app/WebViews.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ViewLoader.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/FlowDriver.h"
#include "platform/flow/FlowRunner.h"
#include "platform/flow/PreludeFiles.h"
#include "platform/flow/ToolkitCommands.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WebDocument.h"

namespace zephyl::app {

namespace {

std::optional<std::string> ReadFlow(const std::string& file) {
    std::error_code error;
    std::ifstream in(file, std::ios::binary);
    // The file type is checked as well as the stream, since on some platforms a directory can be
    // opened as one. The error_code overload makes a missing path an ordinary "no" instead of an
    // exception.
    if (!std::filesystem::is_regular_file(file, error) || !in.is_open()) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int RunWithApp(const AppOptions& options, const WindowGeometry& geometry, const std::string& flow,
               std::ostream& out, std::ostream& err) {
    // A StartupError thrown from here is caught in RunHeadless, which reports it on the same
    // stream.
    AppFlowSession session(options, geometry, err);
    return session.Run(flow, out, flow::PreludesBeside(options.flowFile));
}

// Without settings there is no app: the toolkit alone, for views made for tests.
int RunToolkitOnly(const AppOptions& options, const WindowGeometry& geometry,
                   const std::string& flow, std::ostream& out, std::ostream& err) {
    // Declared before the engine because the UI system is handed a bare pointer to it: locals are
    // destroyed in reverse order, so the web engine goes last.
    const std::unique_ptr<ui::WebEngine> web = OpenWebEngine(options.fontFile, err);
    // The loader outlives the engine: list views keep a pointer to it.
    engine::ComponentRegistry registry;
    RegisterAppComponents(registry);
    engine::Resources resources(options.assetsDir);
    engine::ViewLoader views(resources, registry);
    engine::Engine engine;
    engine.Services().SetPlatform(engine::RuntimePlatform::LinuxDesktop);
    // The loader, the web engine and the geometry are all set before the driver exists, so the
    // first command of the flow already finds them in place.
    ui::UiSystem::Of(engine).SetViewLoader(&views);
    ui::UiSystem::Of(engine).SetWebEngine(web.get());
    geometry.ApplyTo(engine.Services());
    Screenshots screenshots(options.fontFile, options.screenshotDir);
    screenshots.Attach(ui::UiSystem::Of(engine));

    flow::FlowDriver driver(engine, &views);
    flow::CommandRegistry commands;
    flow::AddToolkitCommands(commands);
    // The app's commands are registered here too, although no app runs, so that a script's
    // vocabulary does not depend on whether settings were given.
    AddCommandsNeedingTheApp(commands);
    AddScreenshotCommand(commands, screenshots);
    return flow::RunFlowText(flow, driver, commands, out, flow::PreludesBeside(options.flowFile));
}

}  // namespace

int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> flow = ReadFlow(options.flowFile);
    if (!flow) {
        err << "zephyl: cannot read the flow file " << options.flowFile << "\n";
        // Unreadable script, missing assets, bad geometry and failed start-up share this status;
        // the line on err tells them apart.
        return flow::kFlowUnusable;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(options.assetsDir, error)) {
        err << "zephyl: no assets folder at " << options.assetsDir << "\n";
        return flow::kFlowUnusable;
    }
    // Declared outside the try block because both ways below need it. Only invalid_argument is
    // treated as a mistake in the options; other exceptions pass on to the caller.
    WindowGeometry geometry{};
    try {
        geometry = ParseWindowGeometry(options);
    } catch (const std::invalid_argument& e) {
        err << "zephyl: " << e.what() << "\n";
        return flow::kFlowUnusable;
    }
    // An empty settings path is what selects the run without the app.
    if (options.settingsFile.empty()) return RunToolkitOnly(options, geometry, *flow, out, err);
    try {
        return RunWithApp(options, geometry, *flow, out, err);
    } catch (const StartupError& e) {
        err << "zephyl: " << e.what() << "\n";
        return flow::kFlowUnusable;
    }
}

}  // namespace zephyl::app
