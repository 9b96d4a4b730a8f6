#pragma once

namespace zephyl::flow {

class CommandRegistry;

// Registers the commands that need nothing but the UI toolkit, each kind from its own file: the
// scene (SceneCommands.h), a finger (PointerCommands.h), text (TextCommands.h), what elements
// show (ExpectationCommands.h) and time (TimingCommands.h).
void AddToolkitCommands(CommandRegistry& commands);

}  // namespace zephyl::flow
