#include "app/HeadlessRun.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/AppOptions.h"
#include "app/Screenshots.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ViewLoader.h"
#include "platform/flow/CommandHandlers.h"
#include "platform/flow/FlowDriver.h"
#include "platform/flow/FlowRunner.h"
#include "platform/flow/ToolkitCommands.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::app {

int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err) {
    std::error_code error;
    std::ifstream file(options.flowFile, std::ios::binary);
    if (!std::filesystem::is_regular_file(options.flowFile, error) || !file.is_open()) {
        err << "zephyl: cannot read the flow file " << options.flowFile << "\n";
        return flow::kFlowUnusable;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!std::filesystem::is_directory(options.assetsDir, error)) {
        err << "zephyl: no assets folder at " << options.assetsDir << "\n";
        return flow::kFlowUnusable;
    }

    WindowGeometry geometry{};
    try {
        geometry = ParseWindowGeometry(options);
    } catch (const std::invalid_argument& e) {
        err << "zephyl: " << e.what() << "\n";
        return flow::kFlowUnusable;
    }

    // The loader outlives the engine: list views keep a pointer to it.
    engine::ComponentRegistry registry;
    ui::RegisterUiComponents(registry);
    engine::Resources resources(options.assetsDir);
    engine::ViewLoader views(resources, registry);
    engine::Engine engine;
    engine.Services().SetPlatform(engine::RuntimePlatform::LinuxDesktop);
    geometry.ApplyTo(engine.Services());
    ui::UiSystem::Of(engine).SetViewLoader(&views);
    Screenshots screenshots(ui::UiSystem::Of(engine), engine.Services().ScreenSize(), options.fontFile);
    if (!options.screenshotDir.empty()) screenshots.WatchScreensInto(options.screenshotDir);

    flow::FlowDriver driver(engine, &views);
    flow::CommandHandlers handlers;
    flow::AddToolkitCommands(handlers);
    AddScreenshotCommand(handlers, screenshots);
    return flow::RunFlowText(text.str(), driver, handlers, out);
}

}  // namespace zephyl::app
