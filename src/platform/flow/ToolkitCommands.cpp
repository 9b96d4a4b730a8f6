/*
 * Passes one registry to each group's registration function in turn. The order of the calls is the
 * order in which the groups are added, the accessibility commands coming last.
 */
#include "platform/flow/ToolkitCommands.h"

#include "platform/flow/AccessibilityCommands.h"
#include "platform/flow/ExpectationCommands.h"
#include "platform/flow/PointerCommands.h"
#include "platform/flow/SceneCommands.h"
#include "platform/flow/TextCommands.h"
#include "platform/flow/TimingCommands.h"

namespace zephyl::flow {

void AddToolkitCommands(CommandRegistry& commands) {
    AddSceneCommands(commands);
    AddPointerCommands(commands);
    AddTextCommands(commands);
    AddExpectationCommands(commands);
    AddTimingCommands(commands);
    AddAccessibilityCommands(commands);
}

}  // namespace zephyl::flow
