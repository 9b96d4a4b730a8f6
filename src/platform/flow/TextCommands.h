#pragma once

#include <string>

#include "platform/flow/Outcome.h"

namespace zephyl::flow {

class CommandRegistry;
class FlowDriver;

// Typing into input fields, and the clipboard they copy to and paste from: type, clear, key,
// clipboard, expect-clipboard.
void AddTextCommands(CommandRegistry& commands);

// What `type PATH TEXT` does, for commands that work out the text themselves.
Outcome TypeInto(FlowDriver& driver, const std::string& path, const std::string& text);

}  // namespace zephyl::flow
