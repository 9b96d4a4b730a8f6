#pragma once

#include <string>

#include "platform/flow/Outcome.h"

namespace zephyl::flow {

class CommandRegistry;
class FlowDriver;

// What an element shows and what state it is in: expect-visible, expect-text, expect-on, ...
void AddExpectationCommands(CommandRegistry& commands);

// One check of what `expect-text PATH TEXT` waits for, for commands that work out the text
// themselves.
Outcome CheckText(FlowDriver& driver, const std::string& path, const std::string& expected);

}  // namespace zephyl::flow
