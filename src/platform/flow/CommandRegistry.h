#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/flow/CommandGrammar.h"
#include "platform/flow/FlowScript.h"
#include "platform/flow/Outcome.h"

namespace zephyl::flow {

class FlowDriver;

// The commands of a run: each layer registers its own with their grammar beside their handlers
// (the toolkit's are in AddToolkitCommands), and the parser learns the language from what is
// registered here, so a command is declared once.
class CommandRegistry {
public:
    using Handler = std::function<Outcome(FlowDriver&, const FlowCommand&)>;

    // Runs once; it may step frames itself. Throws std::logic_error when a command of the same
    // name is registered already: two layers may not both claim one.
    void AddAction(CommandGrammar grammar, Handler handler);
    // A check without side effects: the runner repeats it every frame until it passes or the
    // timeout runs out. Throws as AddAction.
    void AddExpectation(CommandGrammar grammar, Handler handler);

    // The grammar of the command of that name, or null when nothing registered it.
    const CommandGrammar* Find(std::string_view name) const;

    Outcome Run(FlowDriver& driver, const FlowCommand& command) const;

private:
    struct Entry {
        CommandGrammar grammar;
        Handler handler;
        bool waits;
    };
    void Add(CommandGrammar grammar, Handler handler, bool waits);

    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace zephyl::flow
