#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace zephyl::flow {

// What kind of value an argument must be, checked when the flow is parsed.
enum class ArgKind {
    Text,    // anything
    Path,    // an element path: Screen/segment/name[N]
    Number,  // a decimal number, not negative
    Signed,  // a decimal number
    Count,   // a whole number, at least 1
};

// One command of the flow language: its name, how many arguments it takes,
// their kinds (the last kind repeats for optional ones) and a usage line.
struct CommandSpec {
    std::string_view name;
    std::size_t minArgs;
    std::size_t maxArgs;
    std::vector<ArgKind> kinds;
    std::string_view usage;
};

// Every command of the language, toolkit and app-level alike. Whether a
// command can run is a separate matter: see CommandHandlers.
std::span<const CommandSpec> FlowCommands();
const CommandSpec* FindCommand(std::string_view name);

}  // namespace zephyl::flow
