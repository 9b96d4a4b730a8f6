#pragma once

namespace zephyl::flow {

class CommandRegistry;

// Virtual time: wait, timeout, expect-idle.
void AddTimingCommands(CommandRegistry& commands);

}  // namespace zephyl::flow
