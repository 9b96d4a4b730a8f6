#include "app/FlowHelp.h"

#include "app/AppCommands.h"
#include "app/Screenshots.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/FlowReference.h"
#include "platform/flow/ToolkitCommands.h"

namespace zephyl::app {

void WriteFlowHelp(std::ostream& out) {
    // The language of a run without the app, which knows every command of a run with it.
    Screenshots screenshots("", "");
    flow::CommandRegistry commands;
    flow::AddToolkitCommands(commands);
    AddCommandsNeedingTheApp(commands);
    AddScreenshotCommand(commands, screenshots);
    flow::WriteFlowReference(commands, out);
}

}  // namespace zephyl::app
