#pragma once

namespace zephyl::flow {

class CommandRegistry;

// A finger on the screen: tap, press, release, drag, set.
void AddPointerCommands(CommandRegistry& commands);

}  // namespace zephyl::flow
