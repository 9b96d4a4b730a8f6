#pragma once

namespace zephyl::flow {

class CommandRegistry;

// What comes into the scene from outside the screen: show, message.
void AddSceneCommands(CommandRegistry& commands);

}  // namespace zephyl::flow
