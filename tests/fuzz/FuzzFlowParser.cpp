// Feeds the flow parser with arbitrary flow texts, against the whole language: the toolkit's
// commands, the app's and the screenshot command. Every input must parse or be refused with a
// FlowParseError naming the line; another exception, a crash or a sanitizer's report is a
// finding. What parses is never run.

#include <cstdint>
#include <string_view>

#include "app/AppCommands.h"
#include "app/Screenshots.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/FlowParser.h"
#include "platform/flow/FlowScript.h"
#include "platform/flow/ToolkitCommands.h"

namespace {

const zephyl::flow::CommandRegistry& Language() {
    static zephyl::app::Screenshots screenshots("", "");
    static const zephyl::flow::CommandRegistry commands = [] {
        zephyl::flow::CommandRegistry registry;
        zephyl::flow::AddToolkitCommands(registry);
        zephyl::app::AddCommandsNeedingTheApp(registry);
        zephyl::app::AddScreenshotCommand(registry, screenshots);
        return registry;
    }();
    return commands;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        zephyl::flow::ParseFlow(std::string_view(reinterpret_cast<const char*>(data), size),
                                Language());
    } catch (const zephyl::flow::FlowParseError&) {
    }
    return 0;
}
